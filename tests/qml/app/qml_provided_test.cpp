// The singletons' provider: each engine hands out what was provided to it, in C++
// ownership, and a singleton read with nothing provided, or after its instance died,
// stops the program with a line that names it.
#include "qml/qml_provided.h"

#include <QCoreApplication>
#include <QObject>
#include <QQmlEngine>

#include <gtest/gtest.h>

#include <memory>

namespace kestova {
namespace {

TEST(QmlProvided, EachEngineHandsOutItsOwnInstanceInCppOwnership)
{
    QQmlEngine first;
    QQmlEngine second;
    QObject one;
    QObject two;
    provideToQml<QObject>(first, one);
    provideToQml<QObject>(second, two);
    EXPECT_EQ(providedToQml<QObject>(&first, "Thing"), &one);
    EXPECT_EQ(providedToQml<QObject>(&second, "Thing"), &two);
    EXPECT_EQ(QJSEngine::objectOwnership(&one), QJSEngine::CppOwnership);
}

TEST(QmlProvidedDeathTest, ANameIsGivenWhenNothingOrAnInstanceThatDiedIsRead)
{
    EXPECT_DEATH(
        {
            QQmlEngine engine;
            providedToQml<QObject>(&engine, "Thing");
        },
        "kestova: Thing is used before start-up provided it");
    EXPECT_DEATH(
        {
            QQmlEngine engine;
            auto gone = std::make_unique<QObject>();
            provideToQml<QObject>(engine, *gone);
            gone.reset();
            providedToQml<QObject>(&engine, "Thing");
        },
        "kestova: Thing is used before start-up provided it");
}

} // namespace
} // namespace kestova

int main(int argc, char **argv)
{
    // Engines need an application object.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
