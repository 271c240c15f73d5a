#pragma once
// Errors of the table component's own layer (closed table, unknown field, wrong field
// kind, empty record stack). They carry the engine-style code and the German message;
// the application shows them and goes on, unlike engine errors.

#include <stdexcept>
#include <string>

#include "xbase/base/errors.h"

namespace xbase {

class EVudivError : public std::runtime_error {
public:
    EVudivError(ErrorCode code, const std::string& message)
        : std::runtime_error(message), code_(code) {}

    ErrorCode code() const { return code_; }

private:
    ErrorCode code_;
};

} // namespace xbase
