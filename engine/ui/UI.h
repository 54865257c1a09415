// The engine's interface widgets in one include.
#pragma once

#include "engine/ui/UIArrange.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UIWidget.h"
