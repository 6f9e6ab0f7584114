#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/resources/Sprite.h"

#include <vector>

namespace game {

struct CosmeticItemData;

/// Does the start-up's real work behind the splash, one stage per frame, through the game's own operations
/// so that their caches keep what was loaded and the showroom's first build (behind the opaque shield of
/// the fade) loads nothing of its own:
///   1. opens the catalogue (copying it on a first start or after an update)      GameDatabase::Service
///   2. reads the save document (a first start stores the new one, as User does)  User::Load
///   3. the showroom panel's tab icons (background, effect) and the two thumbnail atlases
///   4. the item atlases worn by every saved doll (the cards) and every placed doll (the stage), one atlas
///      a frame (a frame with no new atlas is skipped)
/// Stage 2 also starts decoding every picture of stages 3 and 4 on the resource store's workers; those
/// stages wait (frame by frame, on a real clock) for a picture's decode before they take it, so no splash
/// frame decodes.
///   5. the chosen effect's template, built once off-screen so its pictures are in the resource store
/// It writes nothing itself: no save, and it reads slots and maps without creating entries. Pictures that
/// only the resource store would keep are held here for the rest of the run, so a screen's release of
/// unused resources cannot drop them before the showroom uses them (a handful of small pictures).
///
/// The first stage runs two frames after Run starts: the frame that started it does no disk work, and the
/// next one is the splash's (launch count written, ads layer started).
/// Main thread.
class StartupWarmup final : public engine::Component {
public:
    /// The routine; start it with StartRoutine on this component.
    engine::Routine Run();
    /// Every stage has run.
    bool done() const { return m_done; }
    /// Stages that have run (0..STAGE_COUNT).
    int stagesDone() const { return m_stages; }
    static constexpr int STAGE_COUNT = 5;
    /// Item atlases the warm-up loaded (not counting those already cached).
    int atlasesLoaded() const { return m_atlases; }

private:
    void OpenCatalogue();
    void ReadSaveDocument();
    /// Starts decoding the stage's background, the worn items' atlases and the panel's pictures.
    void PrefetchShowroom(const std::vector<CosmeticItemData>& wornItems);
    /// True while a picture of the panel (stage 3) is still decoding.
    bool ShowroomPanelDecoding() const;
    void LoadShowroomPanel();
    /// The worn items of every saved and placed doll, in a stable order (catalogue rows are read later).
    std::vector<int32_t> WornItemIds() const;
    void LoadEffectTemplate();

    bool m_done = false;
    int m_stages = 0;
    int m_atlases = 0;
};

} // namespace game
