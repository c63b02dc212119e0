/*
 * Tests ResourceCache, which maps names to objects that a ResourceFactory makes. The first Acquire
 * of a name calls Create and returns S_OK, and later ones hand back the same handle with S_FALSE.
 * A name whose Create failed is refused with E_FAIL from then on, without asking the factory
 * again. Release takes a handle or a name and calls Destroy, while ReleaseAll and the destructor
 * destroy every entry in the order the entries were acquired. CountingFactory logs each Create and
 * Destroy by name, so each test can check how often the factory was asked and what it freed.
 */
#include "engine/resources/resource_cache.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/heap_block.h"

namespace {

// Makes an int per name, remembering every call; names starting with "bad"
// fail with the result in `failure`, "null" succeeds without an object.
class CountingFactory : public ResourceFactory {
 public:
  // The name is logged before any decision, so failed and "null" attempts count too; the handle is
  // an int holding the number of calls so far, e.g. the third Create of a test yields an int
  // holding 3.
  HRESULT Create(const String& name, void** handle, const char*) override {
    created.emplace_back(name.CStr());
    const std::string n = name.CStr();
    // rfind with position 0 matches only at the start, so "bad.bmp" fails but "a.bad" would be
    // made normally.
    if (n.rfind("bad", 0) == 0) return failure;
    // Reports success but leaves *handle untouched, which lets a test see how the cache treats
    // success without an object.
    if (n == "null") return S_OK;
    *handle = new int(static_cast<int>(created.size()));
    return S_OK;
  }
  // Frees the int that Create allocated, so the cache must pass back exactly the pointer it was
  // given.
  HRESULT Destroy(const String& name, void* handle) override {
    destroyed.emplace_back(name.CStr());
    delete static_cast<int*>(handle);
    return S_OK;
  }
  std::vector<std::string> created, destroyed;
  HRESULT failure = E_FAIL;
};

TEST(ResourceCache, SecondAcquireReturnsTheSameObjectWithoutCreating) {
  CountingFactory factory;
  ResourceCache cache(&factory, 32);
  void* first = nullptr;
  void* second = nullptr;
  EXPECT_EQ(cache.Acquire(String("gui\\dialog.bmp"), &first, nullptr), S_OK);
  // S_FALSE marks a hit: the stored handle comes back and the factory is not asked again, as the
  // single entry in `created` confirms.
  EXPECT_EQ(cache.Acquire(String("gui\\dialog.bmp"), &second, nullptr), S_FALSE);
  EXPECT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  EXPECT_EQ(factory.created.size(), 1u);
  EXPECT_EQ(cache.Find(String("gui\\dialog.bmp")), first);
  EXPECT_EQ(cache.Acquire(String("other"), nullptr, nullptr), S_OK);  // the out handle is optional
}

TEST(ResourceCache, FailedNamesAreRefusedWithoutAskingAgainEvenAfterReleaseAll) {
  // Both codes are tried to show that the factory's own failure code reaches the caller the first
  // time, whatever it is.
  for (HRESULT failure : {E_FAIL, E_OUTOFMEMORY}) {
    CountingFactory factory;
    factory.failure = failure;
    ResourceCache cache(&factory, 32);
    void* handle = reinterpret_cast<void*>(1);
    EXPECT_EQ(cache.Acquire(String("bad.bmp"), &handle, nullptr), failure);  // the factory's own result first
    // On failure the out handle is overwritten with null rather than left holding the caller's
    // value.
    EXPECT_EQ(handle, nullptr);
    EXPECT_EQ(cache.Acquire(String("bad.bmp"), &handle, nullptr), E_FAIL);
    // ReleaseAll frees objects but keeps the record of failed names, so the third attempt is still
    // refused without calling Create.
    EXPECT_EQ(cache.ReleaseAll(), S_OK);
    EXPECT_EQ(cache.Acquire(String("bad.bmp"), &handle, nullptr), E_FAIL);
    EXPECT_EQ(factory.created.size(), 1u);
  }
}

TEST(ResourceCache, SuccessWithoutAnObjectIsAFailureAndNotCached) {
  CountingFactory factory;
  ResourceCache cache(&factory, 32);
  // An S_OK from the factory that leaves no object is turned into E_FAIL, and nothing is stored
  // under the name.
  EXPECT_EQ(cache.Acquire(String("null"), nullptr, nullptr), E_FAIL);
  EXPECT_EQ(cache.Find(String("null")), nullptr);
}

TEST(ResourceCache, WithoutFactoryOrNameNothingHappens) {
  CountingFactory factory;  // outlives the cache, whose destructor still calls it
  ResourceCache cache(nullptr, 32);
  void* handle = nullptr;
  // With no factory set, every call that would need one answers E_POINTER.
  EXPECT_EQ(cache.Acquire(String("a"), &handle, nullptr), E_POINTER);
  EXPECT_EQ(cache.Find(String("a")), nullptr);
  EXPECT_EQ(cache.Release(String("a"), nullptr), E_POINTER);
  EXPECT_EQ(cache.ReleaseAll(), E_POINTER);
  // Setting the factory afterwards makes the same cache usable; the factory then outlives the
  // cache because the destructor destroys "a" through it.
  cache.SetFactory(&factory);
  // An empty name is refused with E_POINTER even once a factory is set.
  EXPECT_EQ(cache.Acquire(String(), &handle, nullptr), E_POINTER);
  EXPECT_EQ(cache.Acquire(String("a"), &handle, nullptr), S_OK);
}

TEST(ResourceCache, ReleaseByHandleOrByNameKeepsTheOthersInStep) {
  CountingFactory factory;
  ResourceCache cache(&factory, 1);
  void* a = nullptr;
  void* b = nullptr;
  void* c = nullptr;
  cache.Acquire(String("a"), &a, nullptr);
  cache.Acquire(String("b"), &b, nullptr);
  cache.Acquire(String("c"), &c, nullptr);

  int stranger = 0;
  // A handle the cache never gave out matches nothing, so S_FALSE comes back and nothing is
  // destroyed, even though "a" is cached.
  EXPECT_EQ(cache.Release(String("a"), &stranger), S_FALSE);  // a non-zero handle is the key, not the name
  EXPECT_EQ(cache.Release(String("missing"), nullptr), S_FALSE);
  EXPECT_TRUE(factory.destroyed.empty());

  // A non-null handle is looked up by itself and the name is ignored, so "b" is destroyed.
  EXPECT_EQ(cache.Release(String("ignored"), b), S_OK);
  EXPECT_EQ(factory.destroyed, std::vector<std::string>{"b"});
  // Removing the middle entry keeps "a" and "c" each paired with its own handle.
  EXPECT_EQ(cache.Find(String("a")), a);
  EXPECT_EQ(cache.Find(String("b")), nullptr);
  EXPECT_EQ(cache.Find(String("c")), c);

  // With a null handle the name is the key.
  EXPECT_EQ(cache.Release(String("c"), nullptr), S_OK);
  EXPECT_EQ(cache.Find(String("a")), a);
  EXPECT_EQ(factory.destroyed, (std::vector<std::string>{"b", "c"}));
}

TEST(ResourceCache, CountHandleAtAndNameAtVisitEveryCachedObjectInOrder) {
  CountingFactory factory;
  ResourceCache cache(&factory, 1);
  // An empty cache counts 0 and has no handle at index 0.
  EXPECT_EQ(cache.Count(), 0);
  EXPECT_EQ(cache.HandleAt(0), nullptr);
  void* a = nullptr;
  void* b = nullptr;
  cache.Acquire(String("a"), &a, nullptr);
  cache.Acquire(String("bad"), nullptr, nullptr);
  cache.Acquire(String("b"), &b, nullptr);
  // The refused "bad" leaves no entry, so "b" sits at index 1 rather than 2.
  ASSERT_EQ(cache.Count(), 2) << "a failed name is no entry";
  EXPECT_EQ(cache.HandleAt(0), a);
  EXPECT_EQ(cache.HandleAt(1), b);
  // Indices outside 0 to Count() - 1 give a null handle or an empty name, never an error.
  EXPECT_EQ(cache.HandleAt(2), nullptr);
  EXPECT_EQ(cache.HandleAt(-1), nullptr);
  EXPECT_STREQ(cache.NameAt(0).CStr(), "a");
  EXPECT_STREQ(cache.NameAt(1).CStr(), "b");
  EXPECT_STREQ(cache.NameAt(2).CStr(), "");
  EXPECT_STREQ(cache.NameAt(-1).CStr(), "");
  // Releasing index 0 shifts later entries down: "b" moves from index 1 to 0.
  cache.Release(String("a"), nullptr);
  EXPECT_EQ(cache.Count(), 1);
  EXPECT_EQ(cache.HandleAt(0), b);
  EXPECT_STREQ(cache.NameAt(0).CStr(), "b");
}

TEST(ResourceCache, ReleaseAllAndTheDestructorDestroyEverythingInOrder) {
  CountingFactory factory;
  {
    ResourceCache cache(&factory, 32);
    for (const char* name : {"x", "y", "z"}) cache.Acquire(String(name), nullptr, nullptr);
    EXPECT_EQ(cache.ReleaseAll(), S_OK);
    // Destroy order matches acquisition order.
    EXPECT_EQ(factory.destroyed, (std::vector<std::string>{"x", "y", "z"}));
    EXPECT_EQ(cache.Find(String("x")), nullptr);
    // An entry added after ReleaseAll is left for the destructor, so the factory outlives this
    // scope to see "w" destroyed.
    cache.Acquire(String("w"), nullptr, nullptr);
  }
  EXPECT_EQ(factory.destroyed.back(), "w");
}

// When the cache cannot record a new object, names and handles must stay
// paired: a name without its handle would make every later lookup return or
// destroy its neighbour's object.
TEST(ResourceCache, AnEntryThatCannotBeRecordedLeavesNamesAndHandlesPaired) {
  CountingFactory factory;
  ResourceCache cache(&factory, 1);
  void* a = nullptr;
  cache.Acquire(String("a"), &a, nullptr);
  // Adding "b": the names block and the name's copy succeed, the handles block fails.
  SetAllocationFailure(2);
  void* b = nullptr;
  // The object was made, so Acquire still reports S_OK and hands it out even though no entry could
  // be stored.
  EXPECT_EQ(cache.Acquire(String("b"), &b, nullptr), S_OK);
  SetAllocationFailure(-1);
  ASSERT_NE(b, nullptr);  // handed out all the same
  // Neither the name nor the handle of "b" was kept, so "b" is not found.
  EXPECT_EQ(cache.Find(String("b")), nullptr);
  void* c = nullptr;
  EXPECT_EQ(cache.Acquire(String("c"), &c, nullptr), S_OK);
  // "a" and "c" still find their own objects, showing no unpaired name shifted the lookups.
  EXPECT_EQ(cache.Find(String("a")), a);
  EXPECT_EQ(cache.Find(String("c")), c);
  EXPECT_EQ(cache.Release(String("c"), nullptr), S_OK);
  // Only "c" is destroyed, not its neighbour.
  EXPECT_EQ(factory.destroyed, std::vector<std::string>{"c"});
  delete static_cast<int*>(b);  // never cached: the caller's to free
}

}  // namespace
