#include "sdk/analytics/Installations.h"

#include "engine/core/App.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/platform/AppServices.h"

namespace sdk {

namespace {
constexpr std::string_view ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr std::string_view FIRST = "cdef";
} // namespace

Installations::Installations() : m_app(engine::App::Current()), m_file(m_app.services().privateFolder() / ID_FILE_NAME)
{
    m_teardownSub = m_app.onTeardown.Subscribe([this] { m_worker.Stop(); });
}

Installations::~Installations()
{
    m_worker.Stop();
}

Installations& Installations::Get() { return engine::App::Current().Slot<Installations>(); }

Installations* Installations::Find()
{
    engine::App* app = engine::App::TryCurrent();
    return app ? app->FindSlot<Installations>() : nullptr;
}

bool Installations::IsValidId(std::string_view id)
{
    if (id.size() != ID_LENGTH || FIRST.find(id.front()) == std::string_view::npos) return false;
    for (char c : id)
        if (ALPHABET.find(c) == std::string_view::npos) return false;
    return true;
}

std::string Installations::MakeId(std::mt19937_64& random)
{
    // Both bounds are inclusive, hence the minus one: 0 to 63 for the 64 characters, 0 to 3 for
    // the first.
    std::uniform_int_distribution<size_t> any(0, ALPHABET.size() - 1), first(0, FIRST.size() - 1);
    std::string id(1, FIRST[first(random)]);
    while (id.size() < ID_LENGTH) id += ALPHABET[any(random)];
    return id;
}

std::string Installations::ReadOrMake()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_id) return *m_id;
    const engine::LimitedRead stored = engine::ReadFileLimited(m_file, MAX_FILE_BYTES);
    if (stored.status == engine::LimitedRead::Status::TooLarge) {
        engine::Log::Warning("Installations: {0} is {1} bytes, too large to hold an ID; it is not read and a new ID "
                             "is made",
                             m_file.string(), stored.size);
    } else if (stored.status == engine::LimitedRead::Status::Read) {
        std::string id = stored.text;
        while (!id.empty() && (id.back() == '\n' || id.back() == '\r' || id.back() == ' ')) id.pop_back();
        if (IsValidId(id)) {
            m_id = id;
            return id;
        }
        engine::Log::Warning("Installations: {0} does not hold a valid ID; a new one is made", m_file.string());
    }
    std::random_device device;
    std::mt19937_64 random((static_cast<uint64_t>(device()) << 32) ^ device());
    std::string id = MakeId(random);
    if (!engine::WriteFileAtomic(m_file, id + "\n"))
        engine::Log::Warning("Installations: the new ID could not be stored; it holds for this run only");
    m_id = id;
    return id;
}

AnalyticsTask<std::string> Installations::GetIdAsync()
{
    AnalyticsTaskSource<std::string> source;
    AnalyticsTask<std::string> task = source.Task();
    m_worker.Post([this, source]() mutable { source.SetResult(ReadOrMake()); });
    return task;
}

} // namespace sdk
