#pragma once
// Ids of the bitmap fonts of the asset manifest (type "TextureFont").
class AssetsTextureFont {
public:
    static constexpr const char* FONTUIBATTLE = "FontUIBattle";
    static constexpr const char* FONTUPGRADES = "FontUpgrades";

    static constexpr const char* ALL[] = {FONTUIBATTLE, FONTUPGRADES};
};
