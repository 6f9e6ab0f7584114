#pragma once
#include "sdk/share/ShareSheet.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine { class App; }

namespace sdk::share {

/// The share sheet's scriptable test double. It records every share, with what its first file held at the
/// moment of the share, and answers as the test says: every share opens (the default: Opened, with the
/// file's address as target, or Logged for a text-only share), fails with a reason, or is held until the
/// test answers it. Nothing is launched or recorded in the engine's open-address service.
///
///     auto sheet = ScriptedShareSheet::Install(t.app());
///     ... tap share ...
///     ASSERT_EQ(sheet->requests().size(), 1u);
///     EXPECT_EQ(sheet->requests()[0].firstFileBytes, expectedPng);
///
/// Answers reach the completion on the frame after they were given (through the dispatcher). Main thread.
class ScriptedShareSheet final : public ShareSheet {
public:
    enum class Mode { Open, Fail, Hold };

    struct Request {
        ShareRequest request;
        /// The first file's contents when Share was called; empty when there was none or it was unreadable.
        std::string firstFileBytes;
        bool answered = false;
        ShareCallback onComplete;
    };

    static std::shared_ptr<ScriptedShareSheet> Install(engine::App& app);

    void Share(ShareRequest request, ShareCallback onComplete) override;

    void OpenAll() { m_mode = Mode::Open; }
    void FailAll(std::string reason) { m_mode = Mode::Fail; m_reason = std::move(reason); }
    void HoldAll() { m_mode = Mode::Hold; }

    /// Answers a held request (by index in requests()). Asserts on a bad index or an answered request.
    void Open(size_t index);
    void Fail(size_t index, std::string reason);

    const std::vector<Request>& requests() const { return m_requests; }

private:
    void Answer(Request& request, ShareResult result);

    Mode m_mode = Mode::Open;
    std::string m_reason;
    std::vector<Request> m_requests;
};

} // namespace sdk::share
