#pragma once
#include <string>
#include <vector>

// Lists of numbered names.
class StringHelper {
public:
    // Appends prefix + i for every i from start to end inclusive (no leading zeros).
    static std::vector<std::string>& getIndexPatternFromSuffix(const std::string& prefix, int start, int end,
                                                               std::vector<std::string>& result);
    static std::vector<std::string> getIndexPatternFromSuffix(const std::string& prefix, int start, int end);
};
