#pragma once
#include <QString>

// What the library needs of the Qt application it runs in.
namespace pendrel {

// True when this thread can show the library's forms: the calling program's own Qt
// application runs on it, or the library made one here (once, for a program that has none,
// kept for later calls). Otherwise writes one line on stderr that says why and returns false;
// it never ends the caller, also when no display can be opened.
bool EnsureApplication();

// The tests make a step of the library fail by setting the application's dynamic property
// "pendrelFailAt" to the step's name ("create", "fill", "show", "license"): this throws
// orv::Exception there. Nothing else sets the property.
void FailurePoint(const char* step);

}  // namespace pendrel
