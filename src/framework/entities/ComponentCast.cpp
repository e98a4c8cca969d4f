/*
 * Stops the program on a component read as the wrong class.
 */
#include "framework/entities/ComponentCast.h"

#include <cstdio>
#include <cstdlib>

#include "framework/utility/ClassKey.h"

namespace ComponentCast {

void mismatch(const IPoolable& component, const std::type_info& asked) {
    std::fprintf(stderr, "Component of class %s read as class %s\n",
                 ClassKey::ofObject(component).name().c_str(), ClassKey::ofType(asked).name().c_str());
    // abort() need not flush streams, so the message goes first.
    std::fflush(stderr);
    std::abort();
}

}  // namespace ComponentCast
