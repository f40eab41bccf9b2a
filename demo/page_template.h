#ifndef DEMO_PAGE_TEMPLATE_H_
#define DEMO_PAGE_TEMPLATE_H_

#include <map>
#include <string>
#include <string_view>

namespace demo {

// `page` with every "{{name}}" that `values` has a name for replaced by its
// value, in one pass: text a value brings in is never replaced again. Other
// braces stay as they are. Values go in as given: escape them for where
// they land.
std::string FillTemplate(std::string_view page,
                         const std::map<std::string, std::string>& values);

}  // namespace demo

#endif  // DEMO_PAGE_TEMPLATE_H_
