// One QGuiApplication for a test program that draws without windows, made on the first test that needs it.
#pragma once

#include <QGuiApplication>

namespace zarvik::test {

inline void guiApplication() {
    if (QGuiApplication::instance() != nullptr) return;
    static int argc = 1;
    static char name[] = "zarvik_qt_tests";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
}

}  // namespace zarvik::test
