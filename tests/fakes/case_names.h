// Cases of parameterised tests print as their names, so that test lists and
// failure messages name the case instead of dumping its bytes.
#pragma once

#include <ostream>

namespace qorvex::test {

template <typename Case>
requires requires(const Case& c, std::ostream& os) { os << c.name; }
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

}  // namespace qorvex::test
