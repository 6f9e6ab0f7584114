#pragma once

namespace sdk::ads {

/// What an ad load asks for. The game builds it empty (no keywords, no targeting, no extras), as the phone
/// SDK's request builder with nothing added; the type exists so the calls read as the SDK's do.
struct AdRequest {
    /// The request the game sends with every load.
    static AdRequest Empty() { return {}; }
};

} // namespace sdk::ads
