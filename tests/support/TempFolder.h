#pragma once
// A temporary folder that goes with the object, and pointing the user data folder (where the save
// store lives) at a folder.
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace support {

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "cinderhold-test-XXXXXX").string();
        char* made = mkdtemp(pattern.data());
        if (!made) {
            throw std::runtime_error("no temporary folder");
        }
        path = made;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::filesystem::path path;
};

inline void useDataHome(const std::filesystem::path& folder) {
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
    setenv("HOME", folder.c_str(), 1);
}

}  // namespace support
