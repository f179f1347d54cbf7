#pragma once
#include <stdexcept>
#include <string>

namespace orv {

// The platform's general exception. Handlers let it pass; the application layer shows its
// message in the standard error box (see app/Application.h).
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace orv
