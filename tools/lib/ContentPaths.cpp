#include "tools/lib/ContentPaths.h"

#include <fmt/format.h>

#include <sys/stat.h>

namespace tools {

std::string ContentPaths::ExecutableIdentity()
{
    struct stat st {};
    if (stat("/proc/self/exe", &st) != 0)
        return "unknown";  // every run then rebuilds what it is asked to, which is slow but right
    return fmt::format("{}:{}.{}", static_cast<long long>(st.st_size), static_cast<long long>(st.st_mtim.tv_sec),
                       static_cast<long long>(st.st_mtim.tv_nsec));
}

} // namespace tools
