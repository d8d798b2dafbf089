// The benchmarks' one program. bin/bench_<Name> is a link to it; started through one, it runs that
// benchmark with the arguments as given.
#include <cstdio>
#include <cstring>
#include <string>

#include "tests/bench/BenchRegistry.h"

int main(int argc, char* argv[])
{
    const char* path = argc > 0 ? argv[0] : "";
    const char* slash = std::strrchr(path, '/');
    const std::string started = slash ? slash + 1 : path;
    const std::string prefix = "bench_";
    if (started.starts_with(prefix)) {
        const auto entry = BenchRegistry().find(started.substr(prefix.size()));
        if (entry != BenchRegistry().end())
            return entry->second(argc, argv);
    }
    std::fprintf(stderr, "%s: not a benchmark's name; run one through its link, bin/bench_<Name> [arguments]:\n",
                 started.c_str());
    for (const auto& [name, run] : BenchRegistry())
        std::fprintf(stderr, "  bench_%s\n", name.c_str());
    return 2;
}
