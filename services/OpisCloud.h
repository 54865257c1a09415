#pragma once

#include "engine/core/Core.h"
#include "engine/ui/UIWidget.h"

// The three labels of the cloud-save dialog: the message and the summaries of the cloud and the local
// copy, which the save data composes from the text table before it opens the dialog.
class OpisCloud : public sky::Component {
public:
    sky::Ref<sky::UILabel> OpisLabelL;
    sky::Ref<sky::UILabel> OpisCloudL;
    sky::Ref<sky::UILabel> OpisLocalL;

    void onEnable() override;
};
