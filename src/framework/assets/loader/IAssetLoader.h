#pragma once
// Loads a list of asset descriptions, one after another.
#include <functional>
#include <vector>

#include "framework/assets/data/AssetData.h"

class IAssetRepository;

class IAssetLoader {
public:
    virtual ~IAssetLoader() = default;
    virtual void load(std::vector<AssetData> descriptions,
                      std::function<void(IAssetRepository&)> onLoaded) = 0;
};
