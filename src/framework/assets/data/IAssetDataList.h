#pragma once
#include <vector>

#include "framework/assets/data/AssetData.h"

// Makes the list of assets to load.
class IAssetDataList {
public:
    virtual ~IAssetDataList() = default;
    virtual std::vector<AssetData> createDataList() = 0;
};
