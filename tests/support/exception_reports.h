#ifndef TESTS_SUPPORT_EXCEPTION_REPORTS_H_
#define TESTS_SUPPORT_EXCEPTION_REPORTS_H_

#include <string>
#include <vector>

namespace test_support {

// The texts of the application's exception reports that are showing.
std::vector<std::string> ExceptionReportTexts();

// Answers every exception report that is showing, as the player's OK would.
void CloseExceptionReports();

}  // namespace test_support

#endif  // TESTS_SUPPORT_EXCEPTION_REPORTS_H_
