#pragma once
#include "sdk/share/ShareSheet.h"

namespace sdk::share {

/// The share sheet on a desktop, which has none: the first file is opened with the desktop's opener,
/// through the engine's open-address service as a percent-encoded "file://" address (never through a
/// shell; in headless runs and tests the service only records the address). Further files are mentioned
/// in the log. A share without files is written to the log (Logged). A missing file, or an address the
/// service refuses or the opener rejects, fails the share and opens nothing.
class DesktopShareSheet final : public ShareSheet {
public:
    void Share(ShareRequest request, ShareCallback onComplete) override;
};

} // namespace sdk::share
