#pragma once
// Turns the parsed asset manifest into the list of assets to load, choosing the image folder whose
// scale difference lies nearest the folder selector.
//
// The manifest is one object with "imageFolderWildCard", "imageFolders" and "assets". An asset with a
// non-empty "path" is a single-path asset (keys path, id, type); any other is a several-path asset
// (keys paths, id, type). A key that its record does not have, or a value of the wrong kind, throws
// std::runtime_error naming the record and the key.
#include <string>
#include <vector>

#include "framework/assets/data/IAssetDataList.h"
#include "platform/json/JsonValue.h"

class JsonAssetDataList final : public IAssetDataList {
public:
    JsonAssetDataList(platform::JsonValue jsonData, double scaleFactor);

    // Also sets Asset::scaleFactor to 1 / the chosen folder's scale factor.
    std::vector<AssetData> createDataList() override;

private:
    struct ImageFolder {
        std::string path;
        double scaleFactor = 0;
        double scaleDifference = 0;
    };
    struct SingleAsset {
        std::string id;
        std::string path;
        std::string type;
    };
    struct CompositeAsset {
        std::string id;
        std::vector<std::string> paths;
        std::string type;
    };
    struct JsonAssetData {
        std::vector<ImageFolder> imageFolders;
        std::string imageFolderWildCard;
        std::vector<SingleAsset> singleAssets;
        std::vector<CompositeAsset> compositeAssets;
    };

    JsonAssetData readManifest() const;
    const ImageFolder* findImageFolder(const JsonAssetData& data) const;
    std::vector<AssetData> createAssetList(const JsonAssetData& data, const ImageFolder* folder) const;

    platform::JsonValue _json;
    double _scaleFactor;
};
