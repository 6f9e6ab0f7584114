#pragma once
#include "engine/resources/Sprite.h"

namespace game {

/// The outcome of an asynchronous picture load (PictureLoader::GetItemSpriteAsync), shared between the
/// loader and whoever waits for it: poll isDone once a frame (or name a condition lambda before
/// `co_await Until(...)`: see Routine.h on by-copy captures).
struct SpriteTask {
    /// Set once, when the load has ended (with or without a picture).
    bool isDone = false;
    /// The load could not be done (no category row, no atlas, or the loader went away); result is null.
    bool isFailed = false;
    /// The picture; null when failed or when the atlas has no picture of that name.
    engine::SpritePtr result;
};

} // namespace game
