/*
 * Builds numbered names by appending to a caller's list, or to a new one that is returned.
 */
#include "framework/utility/StringHelper.h"

std::vector<std::string>& StringHelper::getIndexPatternFromSuffix(const std::string& prefix, int start,
                                                                  int end, std::vector<std::string>& result) {
    // Prefix "a" with 3 to 5 appends a3, a4 and a5; an end below start appends nothing.
    for (int i = start; i <= end; ++i)
        result.push_back(prefix + std::to_string(i));
    return result;
}

std::vector<std::string> StringHelper::getIndexPatternFromSuffix(const std::string& prefix, int start,
                                                                 int end) {
    std::vector<std::string> result;
    getIndexPatternFromSuffix(prefix, start, end, result);
    return result;
}
