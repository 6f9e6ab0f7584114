#pragma once
#include "engine/platform/SpeechOutput.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::test {

/// A speech output that keeps what it was asked to say, in order, and says nothing.
class RecordingSpeech final : public SpeechOutput {
public:
    void Say(std::string text) override { said->push_back(std::move(text)); }
    /// Shared so a test still reads it after the output has been handed to ReadAloud.
    std::shared_ptr<std::vector<std::string>> said = std::make_shared<std::vector<std::string>>();
};

} // namespace engine::test
