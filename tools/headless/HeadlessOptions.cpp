#include "HeadlessOptions.h"

#include <charconv>
#include <stdexcept>

namespace headless {

namespace {

int toInt(const std::string& text, const std::string& what) {
    int value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    const auto result = std::from_chars(begin, end, value);
    if (text.empty() || result.ec != std::errc() || result.ptr != end) {
        throw std::invalid_argument(what + ": \"" + text + "\" is not a whole number");
    }
    return value;
}

float toFloat(const std::string& text, const std::string& what) {
    float value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    const auto result = std::from_chars(begin, end, value);
    if (text.empty() || result.ec != std::errc() || result.ptr != end) {
        throw std::invalid_argument(what + ": \"" + text + "\" is not a number");
    }
    return value;
}

// Splits at the last occurrence of sep; throws when it is missing.
std::pair<std::string, std::string> splitLast(const std::string& text, char sep, const std::string& what) {
    const std::size_t at = text.rfind(sep);
    if (at == std::string::npos) {
        throw std::invalid_argument(what + ": \"" + text + "\" lacks '" + std::string(1, sep) + "'");
    }
    return {text.substr(0, at), text.substr(at + 1)};
}

std::pair<std::string, std::string> splitFirst(const std::string& text, char sep, const std::string& what) {
    const std::size_t at = text.find(sep);
    if (at == std::string::npos) {
        throw std::invalid_argument(what + ": \"" + text + "\" lacks '" + std::string(1, sep) + "'");
    }
    return {text.substr(0, at), text.substr(at + 1)};
}

void point(const std::string& text, float& x, float& y, const std::string& what) {
    const auto [xs, ys] = splitFirst(text, ',', what);
    x = toFloat(xs, what);
    y = toFloat(ys, what);
}

int nonNegative(int v, const std::string& what) {
    if (v < 0) {
        throw std::invalid_argument(what + " must not be negative");
    }
    return v;
}

}  // namespace

const char* usage() {
    return "usage: headless --size WxH --ms N [--tap X,Y@MS]... [--drag X,Y-X,Y@MS-MS]...\n"
           "                [--shot FILE.png@MS]... [--dump FILE.json@MS]... [--seed I]\n";
}

HeadlessOptions parseOptions(const std::vector<std::string>& args) {
    HeadlessOptions o;
    bool haveSize = false;
    bool haveMs = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (i + 1 >= args.size()) {
            throw std::invalid_argument(flag + " needs a value");
        }
        const std::string& value = args[++i];
        if (flag == "--size") {
            const auto [w, h] = splitFirst(value, 'x', "--size");
            o.width = toInt(w, "--size");
            o.height = toInt(h, "--size");
            if (o.width <= 0 || o.height <= 0 || o.width > 16384 || o.height > 16384) {
                throw std::invalid_argument("--size must be between 1x1 and 16384x16384");
            }
            haveSize = true;
        } else if (flag == "--ms") {
            o.ms = nonNegative(toInt(value, "--ms"), "--ms");
            haveMs = true;
        } else if (flag == "--seed") {
            o.seed = toInt(value, "--seed");
        } else if (flag == "--tap") {
            const auto [p, ms] = splitLast(value, '@', "--tap");
            Tap tap;
            point(p, tap.x, tap.y, "--tap");
            tap.ms = nonNegative(toInt(ms, "--tap"), "--tap time");
            o.taps.push_back(tap);
        } else if (flag == "--drag") {
            const auto [points, times] = splitLast(value, '@', "--drag");
            const auto [p0, p1] = splitFirst(points, '-', "--drag");
            const auto [t0, t1] = splitFirst(times, '-', "--drag");
            Drag drag;
            point(p0, drag.x0, drag.y0, "--drag");
            point(p1, drag.x1, drag.y1, "--drag");
            drag.ms0 = nonNegative(toInt(t0, "--drag"), "--drag time");
            drag.ms1 = nonNegative(toInt(t1, "--drag"), "--drag time");
            if (drag.ms1 < drag.ms0) {
                throw std::invalid_argument("--drag must end after it starts");
            }
            o.drags.push_back(drag);
        } else if (flag == "--shot" || flag == "--dump") {
            const auto [file, ms] = splitLast(value, '@', flag);
            if (file.empty()) {
                throw std::invalid_argument(flag + " needs a file name");
            }
            Output out{file, nonNegative(toInt(ms, flag), flag + " time")};
            (flag == "--shot" ? o.shots : o.dumps).push_back(out);
        } else {
            throw std::invalid_argument("unknown option " + flag);
        }
    }
    if (!haveSize || !haveMs) {
        throw std::invalid_argument("--size and --ms are required");
    }
    return o;
}

}  // namespace headless
