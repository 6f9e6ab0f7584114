#pragma once
#include "game/screenflow/Controller.h"
#include "game/screenflow/SceneNames.h"

#include <string>

namespace game {

/// "Setting": music and effects volume sliders and switches (AudioSetting, AudioToggle) and the switch of
/// the local analytics file. The back key closes it. When it has closed (or the game quits while it is
/// open) the volumes are stored and written, so a slider's setting survives a restart too.
class SettingController final : public Kiln::View::Controller {
public:
    static constexpr const char* SETTING_SCENE_NAME = Kiln::View::SceneNames::SETTING;

    std::string SceneName() const override { return SETTING_SCENE_NAME; }
    void OnHidden() override;

protected:
    void OnApplicationQuit() override;

private:
    static void StoreVolumes();
};

} // namespace game
