#pragma once
#include <cstddef>
#include <type_traits>
#include <vector>

// Operations over lists with a length and access by index. Items are visited from index 0
// upwards; the length is read once, before the first item.
class Functional {
public:
    template <class Collection, class Handler>
    static void forEach(const Collection& collection, Handler&& handler) {
        const std::size_t length = std::size(collection);
        for (std::size_t i = 0; i < length; ++i)
            handler(collection[i]);
    }

    // The items for which condition holds, in order, into out (emptied first).
    template <class Collection, class Condition, class Out>
    static Out& filter(const Collection& collection, Condition&& condition, Out& out) {
        out.clear();
        const std::size_t length = std::size(collection);
        for (std::size_t i = 0; i < length; ++i) {
            if (condition(collection[i]))
                out.push_back(collection[i]);
        }
        return out;
    }
    template <class Collection, class Condition>
    static auto filter(const Collection& collection, Condition&& condition) {
        std::vector<ItemOf<Collection>> out;
        filter(collection, condition, out);
        return out;
    }

    // handler(item) of each item, in order, into out (emptied first).
    template <class Collection, class Handler, class Out>
    static Out& map(const Collection& collection, Handler&& handler, Out& out) {
        out.clear();
        const std::size_t length = std::size(collection);
        for (std::size_t i = 0; i < length; ++i)
            out.push_back(handler(collection[i]));
        return out;
    }
    template <class Collection, class Handler>
    static auto map(const Collection& collection, Handler&& handler) {
        std::vector<std::decay_t<std::invoke_result_t<Handler&, const ItemOf<Collection>&>>> out;
        map(collection, handler, out);
        return out;
    }

    // The elements of the item lists, one list after another, into out (emptied first).
    template <class Collection, class Out>
    static Out& concatAll(const Collection& collection, Out& out) {
        out.clear();
        const std::size_t length = std::size(collection);
        for (std::size_t i = 0; i < length; ++i) {
            const auto& inner = collection[i];
            const std::size_t innerLength = std::size(inner);
            for (std::size_t j = 0; j < innerLength; ++j)
                out.push_back(inner[j]);
        }
        return out;
    }
    template <class Collection>
    static auto concatAll(const Collection& collection) {
        std::vector<ItemOf<ItemOf<Collection>>> out;
        concatAll(collection, out);
        return out;
    }

    // The sum, from 0, of handler(item) over all items in order.
    template <class Collection, class Handler>
    static double aggregate(const Collection& collection, Handler&& handler) {
        double sum = 0;
        const std::size_t length = std::size(collection);
        for (std::size_t i = 0; i < length; ++i)
            sum += static_cast<double>(handler(collection[i]));
        return sum;
    }

private:
    template <class Collection>
    using ItemOf = std::decay_t<decltype(std::declval<const Collection&>()[0])>;
};
