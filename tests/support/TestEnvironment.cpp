#include <cstdlib>

namespace {

// ctest hands each discovered test one environment variable only (the test
// property list is flattened, so a list of variables splits), which is the
// content folder. The rest of the test environment is set here, before any
// test runs: saves kept in memory, never in the user's own save folder, and
// pictures in the build's gallery. A value already in the environment wins.
const bool kTestEnvironment = [] {
    setenv("CARGOSHOP_SAVE_DIR", ":memory:", 0);
#ifdef CARGOSHOP_TEST_GALLERY_DIR
    setenv("CARGOSHOP_SCREENSHOT_DIR", CARGOSHOP_TEST_GALLERY_DIR, 0);
#endif
    return true;
}();

}  // namespace
