/*
 * Checks the given atlases, fonts and sounds against the catalog, turns each into its archive
 * entries, and writes the result to disk. bake() indexes each kind of input by id, then walks the
 * catalog's own list, so the catalog and not the caller decides the order and which entries exist.
 * Nothing touches the output directory until writeFiles(), so input that makes bake() throw leaves
 * earlier files alone.
 */
#include "pipeline/AssetBaker.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>

#include "pipeline/AtlasPacker.h"
#include "pipeline/BakeCatalog.h"
#include "pipeline/Manifest.h"
#include "pipeline/StandInSound.h"
#include "pipeline/ZipWriter.h"

namespace assetbake {
namespace {

// Accepts an ID3 tag or an MPEG frame sync, which is eleven set bits: 0xFF and the top three bits
// of the next byte. For 0xFF 0xFB, 0xFB & 0xE0 is 0xE0, so it passes. Only the start is looked at,
// not the frames.
bool looksLikeMp3(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() >= 3 && bytes[0] == 'I' && bytes[1] == 'D' && bytes[2] == '3') {
        return true;
    }
    return bytes.size() >= 2 && bytes[0] == 0xFF && (bytes[1] & 0xE0) == 0xE0;
}

// Maps ids to pointers into items, so the vector must outlive the map and must not grow meanwhile.
// The what text only names the kind of item in the error messages.
template <typename T, typename Known>
std::map<std::string, const T*> indexById(const std::vector<T>& items, const Known& known, const char* what) {
    std::map<std::string, const T*> byId;
    for (const T& item : items) {
        if (!known(item.id)) {
            throw std::invalid_argument(std::string(what) + " \"" + item.id + "\" is not one the game loads");
        }
        if (!byId.emplace(item.id, &item).second) {
            throw std::invalid_argument(std::string(what) + " \"" + item.id + "\" given twice");
        }
    }
    return byId;
}

// Writes beside the target, so the rename stays within one directory and an existing file is
// replaced only once the new bytes have been written out.
void writeAtomically(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size) {
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        // Closing flushes the buffer, so the test below also catches a write that fails late, such
        // as on a full disk. A failed open ends there too.
        out.close();
        if (!out) {
            throw std::runtime_error("cannot write " + temporary.string());
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        throw std::runtime_error("cannot rename " + temporary.string() + " to " + path.string() + ": " +
                                 error.message());
    }
}

}  // namespace

BakeOutput AssetBaker::bake(const BakeInputs& inputs) {
    BakeOutput output;
    ZipWriter zip;

    const auto& atlasIds = BakeCatalog::atlasIds();
    const auto atlasArt = indexById(
        inputs.atlases,
        [&](const std::string& id) {
            return std::find(atlasIds.begin(), atlasIds.end(), id) != atlasIds.end();
        },
        "atlas");
    for (const std::string& id : atlasIds) {
        const auto found = atlasArt.find(id);
        // Declared outside the conditional because art may refer to it until the end of this pass.
        AtlasArt empty{id, {}};
        const AtlasArt& art = found != atlasArt.end() ? *found->second : empty;
        if (art.images.empty()) {
            output.warnings.push_back(id + ": no images drawn yet; an empty atlas stands in");
        }
        const PackedAtlas packed = AtlasPacker::pack(art);
        zip.add(BakeCatalog::atlasTextureEntry(id), packed.atf);
        zip.add(BakeCatalog::atlasXmlEntry(id), packed.xml);
        output.atlases.push_back({id, packed.width, packed.height, packed.format == platform::AtfFormat::DXT1,
                                  packed.images.size()});
    }

    const auto& fontIds = BakeCatalog::fontIds();
    const auto fonts = indexById(
        inputs.fonts,
        [&](const std::string& id) { return std::find(fontIds.begin(), fontIds.end(), id) != fontIds.end(); },
        "font");
    for (const std::string& id : fontIds) {
        const auto found = fonts.find(id);
        if (found == fonts.end()) {
            throw std::invalid_argument("font \"" + id + "\" has no description");
        }
        const BakedFont font = FontBaker::bake(*found->second);
        zip.add(BakeCatalog::fontXmlEntry(id), font.xml);
        zip.add(BakeCatalog::fontPageEntry(id), font.png);
    }

    const auto& slots = BakeCatalog::sounds();
    const auto clips = indexById(
        inputs.sounds,
        [&](const std::string& id) {
            return std::any_of(slots.begin(), slots.end(), [&](const SoundSlot& s) { return s.id == id; });
        },
        "sound");
    for (const SoundSlot& slot : slots) {
        const auto found = clips.find(slot.id);
        // An empty clip counts as not made yet and must be caught before the MP3 check, which
        // would reject it and throw.
        if (found == clips.end() || found->second->mp3.empty()) {
            output.warnings.push_back(slot.id + ": sound not made yet; silence stands in");
            zip.add(BakeCatalog::soundEntry(slot), silentMp3());
            continue;
        }
        if (!looksLikeMp3(found->second->mp3)) {
            throw std::invalid_argument("sound \"" + slot.id + "\" is not MP3 data");
        }
        zip.add(BakeCatalog::soundEntry(slot), found->second->mp3);
    }

    // The archive is finished only after the last entry is added. The manifest takes nothing from
    // the inputs, so it does not vary with the art or sounds given.
    output.archive = zip.finish();
    output.manifest = makeManifestJson();
    return output;
}

void AssetBaker::writeFiles(const BakeOutput& output, const std::string& outDir) {
    const std::filesystem::path dir(outDir);
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) {
        throw std::runtime_error("cannot make " + outDir + ": " + error.message());
    }
    writeAtomically(dir / "Assets.obb", output.archive.data(), output.archive.size());
    writeAtomically(dir / "AssetsMeta.json", reinterpret_cast<const std::uint8_t*>(output.manifest.data()),
                    output.manifest.size());
}

}  // namespace assetbake
