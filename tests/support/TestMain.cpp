#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <cstdio>
#include <cstring>
#include <string>

#include "admin/PasswordHash.h"
#include "tests/support/TestDatabase.h"

namespace {
constexpr const char* kFileOption = "--crv_test_file=";

// The file name given with --crv_test_file=NameTest.cpp (removed from the arguments), or "".
std::string TakeFileOption(int& argc, char* argv[])
{
    std::string file;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], kFileOption, std::strlen(kFileOption)) == 0)
            file = argv[i] + std::strlen(kFileOption);
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    argv[argc] = nullptr;
    return file;
}

bool EndsWithFile(const std::string& path, const std::string& file)
{
    return path.size() >= file.size() && path.compare(path.size() - file.size(), file.size(), file) == 0 &&
           (path.size() == file.size() || path[path.size() - file.size() - 1] == '/');
}

// Runs only the tests written in that source file: one program serves every test file of its area,
// and ctest runs it once per file, so each file still gets a process and a database of its own.
// A test written anywhere else (a shared header) would be run by no entry, so it is an error.
bool FilterToFile(const std::string& file)
{
    std::string filter;
    bool elsewhere = false;
    const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
    for (int s = 0; s < unit.total_test_suite_count(); ++s) {
        const testing::TestSuite& suite = *unit.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const testing::TestInfo& test = *suite.GetTestInfo(t);
            const std::string path = test.file();
            if (path.size() < 8 || path.compare(path.size() - 8, 8, "Test.cpp") != 0) {
                std::fprintf(stderr, "%s.%s is written in %s; tests belong in tests/<area>/<Name>Test.cpp.\n",
                             test.test_suite_name(), test.name(), path.c_str());
                elsewhere = true;
            }
            if (!EndsWithFile(path, file))
                continue;
            filter += (filter.empty() ? "" : ":") + std::string(test.test_suite_name()) + "." + test.name();
        }
    }
    if (filter.empty()) {
        std::fprintf(stderr, "No tests in %s.\n", file.c_str());
        return false;
    }
    if (elsewhere)
        return false;
    GTEST_FLAG_SET(filter, filter);
    return true;
}
}  // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Hundreds of users are made in the tests; the program itself keeps the full count.
    TPasswordHash::SetIterationsForTests(1000);
    const std::string file = TakeFileOption(argc, argv);
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    if (!file.empty() && !FilterToFile(file))
        return 1;
    testing::AddGlobalTestEnvironment(new TTestDatabaseEnvironment);
    return RUN_ALL_TESTS();
}
