#pragma once
// The asset loader's archive over the platform's ZIP reader.
#include <memory>

#include "framework/assets/loader/IAssetArchive.h"
#include "platform/archive/ZipArchive.h"

class ZipArchiveSource final : public IAssetArchive {
public:
    explicit ZipArchiveSource(std::unique_ptr<platform::ZipArchive> zip) : _zip(std::move(zip)) {}

    // None for a missing entry; an entry that cannot be read throws the reader's error. Safe to call
    // from several threads at once.
    std::optional<std::vector<std::uint8_t>> entry(const std::string& name) override {
        if (!_zip || !_zip->hasEntry(name)) {
            return std::nullopt;
        }
        return _zip->read(name);
    }
    void close() override {
        if (_zip) {
            _zip->close();
        }
    }

private:
    std::unique_ptr<platform::ZipArchive> _zip;
};
