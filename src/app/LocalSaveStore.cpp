/*
 * Passes each save operation to the platform's store through attempt, which turns exceptions into
 * a false result, a log line and a SaveTrouble. The constructor opens the store; if that fails the
 * optional stays empty and later operations end in attempt before touching it. The trouble is
 * shared by all operations and a success does not clear it, so it tells of the latest failure and
 * not of the latest call.
 */
#include "app/LocalSaveStore.h"

#include <cerrno>
#include <iostream>

namespace {

using platform::StoreError;

// Sorts by the error's kind first; only a System error goes on to its errno value. A System error
// with EDQUOT, a used-up quota, thus becomes DiskFull just as ENOSPC does, and an errno not listed
// becomes Failed.
SaveTrouble troubleOf(const StoreError& error) {
    switch (error.kind()) {
        case StoreError::Kind::NotAFile:
            return SaveTrouble::NotAFile;
        case StoreError::Kind::NoDataFolder:
            return SaveTrouble::NoDataFolder;
        case StoreError::Kind::TooLarge:
            return SaveTrouble::TooLarge;
        case StoreError::Kind::System:
            break;
    }
    switch (error.error()) {
        case ENOSPC:
        case EDQUOT:
            return SaveTrouble::DiskFull;
        case EROFS:
            return SaveTrouble::ReadOnly;
        case EACCES:
        case EPERM:
            return SaveTrouble::NotAllowed;
        case EFBIG:
            return SaveTrouble::FileSizeLimit;
        default:
            return SaveTrouble::Failed;
    }
}

// Runs the operation on the store; a store error is logged and kept as the trouble, and gives false.
template <typename Store, typename Operation>
bool attempt(Store& store, SaveTrouble& trouble, Operation&& operation) {
    // Store is deduced as const when a const method calls, so has and read can only use the
    // store's const operations; the trouble is mutable and can still be set.
    if (!store) {
        trouble = SaveTrouble::NoDataFolder;
        return false;
    }
    try {
        operation(*store);
        return true;
    } catch (const StoreError& e) {
        std::cerr << "Save store : " << e.what() << std::endl;
        trouble = troubleOf(e);
    } catch (const std::exception& e) {
        std::cerr << "Save store : " << e.what() << std::endl;
        trouble = SaveTrouble::Failed;
    }
    return false;
}

}  // namespace

LocalSaveStore::LocalSaveStore(const std::string& name, const std::string& baseFolder) {
    try {
        _store = platform::LocalStore::getLocal(name, baseFolder);
    } catch (const StoreError& e) {
        std::cerr << "Save store : " << e.what() << " Nothing can be saved." << std::endl;
        _trouble = troubleOf(e);
    }
}

bool LocalSaveStore::has(const std::string& key) const {
    bool found = false;
    // The result of attempt is dropped: found stays false on an error, so a failing store looks
    // like a missing key to the caller, and only the log and the trouble tell them apart.
    attempt(_store, _trouble, [&](const platform::LocalStore& store) { found = store.has(key); });
    return found;
}

std::optional<std::vector<std::uint8_t>> LocalSaveStore::read(const std::string& key) const {
    std::optional<std::vector<std::uint8_t>> bytes;
    // An error leaves bytes empty, whatever the reason for it.
    attempt(_store, _trouble, [&](const platform::LocalStore& store) { bytes = store.read(key); });
    return bytes;
}

bool LocalSaveStore::write(const std::string& key, const std::vector<std::uint8_t>& bytes) {
    return attempt(_store, _trouble, [&](platform::LocalStore& store) { store.write(key, bytes); });
}

void LocalSaveStore::remove(const std::string& key) {
    // There is no result to return, so a failed removal shows only in the log and in lastTrouble.
    attempt(_store, _trouble, [&](platform::LocalStore& store) { store.remove(key); });
}

bool LocalSaveStore::rename(const std::string& key, const std::string& newKey) {
    return attempt(_store, _trouble, [&](platform::LocalStore& store) { store.rename(key, newKey); });
}

bool LocalSaveStore::flush() {
    return attempt(_store, _trouble, [](platform::LocalStore& store) { store.flush(); });
}
