/*
 * Sets the interface's opacity once, at Start, by whether a tutorial handler exists.
 */
#include "levels/ui/LevelUI.h"

#include "framework/core/CustomLogger.h"
#include "levels/ui/TutorialHandler.h"

void LevelUI::Describe(engine::TypeInfo<LevelUI>& t) {
    t.Base<engine::Behaviour>().Field("hideInTutorialLevel", &LevelUI::hideInTutorialLevel);
}

void LevelUI::Start() {
    if (!hideInTutorialLevel) return;
    _canvasGroup = GetComponent<engine::CanvasGroup>();
    if (!_canvasGroup) {
        Brackwell::Utilities::Debuggers::CustomLogger::LogWarning(this, "No CanvasGroup on the level's interface: it stays as it is");
        return;
    }
    // Outside the tutorial this writes 1, replacing whatever alpha the group had before.
    _canvasGroup->SetAlpha(Managers::Tutorial::TutorialHandler::Instance() ? 0.0f : 1.0f);
}

ENGINE_COMPONENT(LevelUI)
