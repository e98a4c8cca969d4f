#pragma once
// One asset to load: its manifest id, its archive entry names in manifest order and its type id.
#include <string>
#include <vector>

class AssetData final {
public:
    std::string id;
    std::vector<std::string> paths;
    std::string type;
};
