#pragma once
// The loading of every asset at start-up: the archive, then the manifest, then each asset in turn
// through G.assets; when all are loaded the sounds are registered with the sound manager (the two music
// tracks also with its group "tracks") and onComplete is called once.
//
// Any fault stops the loading for good with one log line naming the file or entry and the reason;
// onComplete is then never called, and onFailed is called once with the file the player must get
// back whole (the archive or the manifest; an entry's fault is the archive's).
//
// The files are bounded: an archive, a manifest or an archive entry (ZipArchive's bound) far larger
// than the game ships (an archive of about 5 MB whose largest entry is 2 MB, a manifest of 4 KB) is
// refused as damaged before it is read.
#include <cstddef>
#include <functional>
#include <string>

namespace platform {
class Runtime;
class Stage;
}  // namespace platform

class ZipAssetLoader;

class ZipAssetLoading {
public:
    // The folder selector that chooses the image folder.
    static constexpr double FOLDER_SELECTOR = 2;

    static constexpr std::size_t MAX_ARCHIVE_BYTES = 128u << 20;
    static constexpr std::size_t MAX_MANIFEST_BYTES = 1u << 20;

    using Failed = std::function<void(const std::string& file)>;
    static void beginLoadingAssets(platform::Stage& stage, std::function<void()> onComplete,
                                   Failed onFailed = nullptr);

    // Binds the manifest's type ids to the asset kinds.
    static void bindAssetTypes(ZipAssetLoader& loader);
    // Registers every loaded sound with G.sound and the tracks with its group "tracks".
    static void prepareSound();

    // Why the last loading stopped, empty while it has not.
    static const std::string& failure() { return _failure; }

private:
    // Keeps the line (logging it unless the loader did) and tells onFailed the file.
    static void stop(const std::string& message, const std::string& file, const Failed& onFailed,
                     bool logged = false);
    static inline std::string _failure;
};
