/*
 * Tests AcquireImage, which asks a ResourceCache for a named image and, when that fails, logs,
 * prints and stores a message that ends the game. ScriptedFactory lets each case choose the
 * HRESULT that the cache's factory returns. Acquire runs one call under a fresh TestApp with a
 * held log and captured stdout, and it gathers the four visible results into an Outcome. The last
 * test goes through the real image factory to check a miss that is repeated.
 */
#include "engine/framework/acquire_image.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/framework/test_app.h"
#include "engine/resources/resource_cache.h"
#include "engine/resources/resource_factories.h"
#include "platform/clock.h"
#include "support/held_log.h"

namespace {

using testing_support::HeldLog;

// A factory that answers every Create with a set result.
class ScriptedFactory : public ResourceFactory {
 public:
  HRESULT result = S_OK;
  void* object = nullptr;
  int creates = 0;
  // Counts every call and hands back the set object only when the result succeeds, so a failed
  // create leaves the handle null.
  HRESULT Create(const String&, void** handle, const char*) override {
    ++creates;
    *handle = SUCCEEDED(result) ? object : nullptr;
    return result;
  }
  HRESULT Destroy(const String&, void*) override { return S_OK; }
};

struct Outcome {
  bool acquired;
  std::string logged;
  std::string printed;
  std::wstring errorText;
};

// A new TestApp for each call means ErrorText shows only this acquisition. Capture of stdout
// starts before the call and ends inside the return statement.
Outcome Acquire(ResourceCache& cache, const char* name, Surface** image) {
  TestApp app;
  HeldLog held;
  testing::internal::CaptureStdout();
  const bool acquired = AcquireImage(app, held.log(), true, cache, "\\game\\data.pak", name, image);
  return {acquired, held.Written(), testing::internal::GetCapturedStdout(), app.ErrorText()};
}

TEST(AcquireImage, FailuresBecomeTheGameEndingError) {
  struct Case {
    const char* name;
    HRESULT cacheResult;
    std::string message;  // "" when nothing is reported
  };
  // The reported name is the file name with its directories and its last extension removed. Both
  // slash kinds split directories and only the final dot is cut, as 'name.v2.bmp' shows. Out of
  // memory gets its own message instead of the name.
  const Case cases[] = {
      {"gui\\missing.bmp", E_FAIL, "Failed to acquire resource missing."},
      {"gui\\big.jpg", E_OUTOFMEMORY, "Out of memory.\r\nError code 0x08474."},
      {"gui/sub.dir/name.v2.bmp", E_INVALIDARG, "Failed to acquire resource name.v2."},
      {"\\panel.tga", E_FAIL, "Failed to acquire resource panel."},
      {"plain", E_FAIL, "Failed to acquire resource plain."},
      {"gui\\ok.bmp", S_OK, ""},
  };
  for (const Case& c : cases) {
    ScriptedFactory factory;
    int surfaceStandIn = 0;
    factory.result = c.cacheResult;
    factory.object = &surfaceStandIn;
    ResourceCache cache(&factory, 4);
    // The image pointer starts as a non-null value that is clearly wrong, so the failure cases
    // show that AcquireImage overwrites it with null.
    Surface* image = reinterpret_cast<Surface*>(&factory);
    const Outcome o = Acquire(cache, c.name, &image);
    EXPECT_EQ(o.acquired, c.message.empty()) << c.name;
    EXPECT_EQ(o.logged, c.message) << c.name;
    if (c.message.empty()) {
      EXPECT_EQ(image, reinterpret_cast<Surface*>(&surfaceStandIn));
      EXPECT_EQ(o.printed, "");
      EXPECT_EQ(o.errorText, L"");
    } else {
      EXPECT_EQ(image, nullptr) << c.name;
      EXPECT_EQ(o.printed, "Error: " + c.message + "\n") << c.name;
      // The error text always ends with the same code, whatever the cache returned, so the cache's
      // HRESULT is not carried into it.
      EXPECT_EQ(o.errorText, std::wstring(c.message.begin(), c.message.end()) + L"\nError code: 0x80004005.");
    }
  }
}

TEST(AcquireImage, NullNameFailsWithoutAReport) {
  ScriptedFactory factory;
  ResourceCache cache(&factory, 4);
  // With a null name the factory is never reached, and the null image pointer is never written
  // through.
  const Outcome o = Acquire(cache, nullptr, nullptr);
  EXPECT_FALSE(o.acquired);
  EXPECT_EQ(factory.creates, 0);
  EXPECT_EQ(o.logged, "");
  EXPECT_EQ(o.printed, "");
  EXPECT_EQ(o.errorText, L"");
}

TEST(AcquireImage, MissingImageThroughTheImageFactory) {
  plat::ScopedFakeClock clock;  // the loader's retry waits cost no time
  ResourceCache cache(&g_imageFactory, 32);
  Surface* image = nullptr;
  for (int attempt = 0; attempt < 2; ++attempt) {  // the second is refused by the cache at once
    const Outcome o = Acquire(cache, "gui\\missing.bmp", &image);
    EXPECT_FALSE(o.acquired);
    EXPECT_EQ(o.logged, "Failed to acquire resource missing.");
    EXPECT_EQ(o.errorText, L"Failed to acquire resource missing.\nError code: 0x80004005.");
  }
}

}  // namespace
