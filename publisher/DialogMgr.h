// The publisher's two-second toast: a line of text in the middle of the screen.
// stand-in: the publisher's dialog manager (its dialogs), of which only the toast is here
#pragma once

#include <string>

#include "engine/core/Core.h"

class DialogMgr : public sky::Component {
public:
    static sky::Ref<DialogMgr> _Instance;
    static constexpr float kSeconds = 2;  // how long a toast stays, in real seconds

    // The toast template, shown under the screen's centre anchor.
    sky::TemplateRef Toast;

    // Shows `text` for two seconds; without the manager in the scene it only logs the text.
    static void ShowInfo(const std::string& text);
    // The text of the toast on screen, or empty.
    static std::string shownText();

    void onCreate() override;

private:
    sky::Ref<sky::SceneObject> shown_;
    sky::Routine hideLater(sky::Ref<sky::SceneObject> toast);
};
