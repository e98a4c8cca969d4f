/*
 * Passes the save repository's calls on to the local store. In has, read, write and remove a
 * standard exception is logged and turned into a plain result, so a failed save does not stop the
 * game.
 */
#include "app/LocalSaveStore.h"

#include <iostream>

LocalSaveStore::LocalSaveStore(const std::string& name, const std::string& baseFolder)
    : _store(platform::LocalStore::getLocal(name, baseFolder)) {}

bool LocalSaveStore::has(const std::string& key) const {
    try {
        return _store.has(key);
    } catch (const std::exception& e) {
        std::cerr << "Save store : " << e.what() << std::endl;
        // False means either no such key or a failed lookup; only the log tells them apart.
        return false;
    }
}

std::optional<std::vector<std::uint8_t>> LocalSaveStore::read(const std::string& key) const {
    try {
        return _store.read(key);
    } catch (const std::exception& e) {
        std::cerr << "Save store : " << e.what() << std::endl;
        return std::nullopt;
    }
}

bool LocalSaveStore::write(const std::string& key, const std::vector<std::uint8_t>& bytes) {
    try {
        _store.write(key, bytes);
        return true;
    } catch (const std::exception& e) {
        std::cerr << "Save store : " << e.what() << std::endl;
        return false;
    }
}

void LocalSaveStore::remove(const std::string& key) {
    try {
        _store.remove(key);
    } catch (const std::exception& e) {
        // With no result to return, this log line is the only sign of a failed removal.
        std::cerr << "Save store : " << e.what() << std::endl;
    }
}

bool LocalSaveStore::flush() {
    _store.flush();
    return true;
}
