/*
 * Covers a dependency container that finds objects by type. The tests compare addresses and not
 * values, since a lookup must hand out the bound object itself and not a copy. Factories run on
 * first request and then keep their result, and wrong use shows as an InjectionError.
 */
#include <gtest/gtest.h>

#include "engine/injection/container.h"

namespace Engine {
namespace {

struct Service {
    int value = 7;
};
struct NeedsService {
    explicit NeedsService(Service& s) : service(s) {}
    Service& service;
};
struct Loop {};

TEST(ContainerTest, ResolvesInstancesOwnedObjectsAndLazySingles) {
    Container container;
    Service external;
    container.BindInstance<Service>(external);
    int made = 0;
    container.BindSingle<NeedsService>([&] {
        ++made;
        // The factory asks the container for its own dependency. That lookup happens when the
        // single is made, not when it is bound.
        return std::make_unique<NeedsService>(container.Resolve<Service>());
    });
    EXPECT_EQ(made, 0) << "a single is made on first request";
    NeedsService& a = container.Resolve<NeedsService>();
    NeedsService& b = container.Resolve<NeedsService>();
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(&a.service, &external);
    EXPECT_EQ(made, 1);
}

// Defined only after the function that resolves it, as for a file that holds a service it
// hands on without including its header.
struct DeclaredHere;
// Compiled while the type is still incomplete, so this stops building if Resolve ever needs the
// type's size or members.
DeclaredHere& ResolveDeclared(Container& container) {
    return container.Resolve<DeclaredHere>();
}
struct DeclaredHere {
    int value = 3;
};

TEST(ContainerTest, AServiceResolvesWhereItIsOnlyDeclaredAndAsConst) {
    Container container;
    DeclaredHere service;
    container.BindInstance(service);
    EXPECT_EQ(&ResolveDeclared(container), &service);
    // The const is ignored for the lookup: the service was bound without it and is still found.
    EXPECT_EQ(&container.Resolve<const DeclaredHere>(), &service);
    EXPECT_TRUE(container.IsBound<const DeclaredHere>());
}

TEST(ContainerTest, AMissingBindingNamesTheType) {
    Container container;
    try {
        (void)container.Resolve<Service>();
        FAIL() << "expected an InjectionError";
    } catch (const InjectionError& e) {
        // The message holds the fully qualified name, so moving or renaming Service changes this
        // text.
        EXPECT_STREQ(e.what(), "No binding for Engine::(anonymous namespace)::Service");
    }
    EXPECT_EQ(container.TryResolve<Service>(), nullptr);
}

TEST(ContainerTest, BindingTwiceAndCircularSinglesAreErrors) {
    Container container;
    Service s;
    container.BindInstance<Service>(s);
    EXPECT_THROW(container.BindInstance<Service>(s), InjectionError);
    // The factory requests the very type it is making. The container has to notice this and throw,
    // as the recursion would otherwise never end.
    container.BindSingle<Loop>([&] {
        (void)container.Resolve<Loop>();
        return std::make_unique<Loop>();
    });
    EXPECT_THROW((void)container.Resolve<Loop>(), InjectionError);
}

}  // namespace
}  // namespace Engine
