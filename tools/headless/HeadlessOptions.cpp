/*
 * Turns the command line into HeadlessOptions and writes the usage text, both from the same tables
 * of rows. parseOptions matches each argument against OPTIONS and captureKinds() and hands the
 * value to that row's parser; rules that span several options are checked once all arguments are
 * read. Arguments apply from left to right: a single-valued option given twice keeps its last
 * value, while taps, drags and captures add up. A faulty argument raises std::invalid_argument,
 * which runCommandLine prints together with the usage.
 */
#include "HeadlessOptions.h"

#include <charconv>
#include <stdexcept>

#include "DevScenes.h"

namespace headless {

namespace {

// The whole text must be the number: from_chars stops at the first character that does not fit, so
// "12px" leaves result.ptr short of the end and is refused. A leading space or plus sign is
// refused too, and a number too large for int sets result.ec.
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

// Follows the whole-text rule of toInt. from_chars ignores the locale, so the decimal sign is a
// point on every machine and the comma stays free to separate coordinates.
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

// Leaves later separators in the second half: "1,2,3" gives "1" and "2,3", which toFloat then
// refuses. Either half may come back empty; the number parsers turn that down.
std::pair<std::string, std::string> splitFirst(const std::string& text, char sep, const std::string& what) {
    const std::size_t at = text.find(sep);
    if (at == std::string::npos) {
        throw std::invalid_argument(what + ": \"" + text + "\" lacks '" + std::string(1, sep) + "'");
    }
    return {text.substr(0, at), text.substr(at + 1)};
}

// Writes x before y is parsed, so a bad y leaves x already changed. The callers fill a local Tap
// or Drag that is dropped when this throws.
void point(const std::string& text, float& x, float& y, const std::string& what) {
    const auto [xs, ys] = splitFirst(text, ',', what);
    x = toFloat(xs, what);
    y = toFloat(ys, what);
}

// Hands the value back so that it can wrap toInt inside an assignment; zero passes.
int nonNegative(int v, const std::string& what) {
    if (v < 0) {
        throw std::invalid_argument(what + " must not be negative");
    }
    return v;
}

// The plain options: each parses its value into the options.
struct OptionSpec {
    // The flag is compared whole, dashes included, so "--size=960x640" does not match this row.
    std::string_view flag;
    std::string_view value;
    std::string_view help;
    // Once: required (--ms only without --bot); Switch: optional and takes no value.
    enum Count { Once, Optional, Repeated, Switch } count;
    // A plain function pointer, so the lambdas in the table cannot capture anything; each repeats
    // its own flag for its messages. It runs once for every time the option is given.
    void (*parse)(const std::string& value, HeadlessOptions& into);
};

const OptionSpec OPTIONS[] = {
    {"--size", "WxH", "window size in pixels", OptionSpec::Once,
     [](const std::string& value, HeadlessOptions& o) {
         // "960x640" splits into 960 and 640; the separator is a lower-case x.
         const auto [w, h] = splitFirst(value, 'x', "--size");
         o.width = toInt(w, "--size");
         o.height = toInt(h, "--size");
         if (o.width <= 0 || o.height <= 0 || o.width > 16384 || o.height > 16384) {
             throw std::invalid_argument("--size must be between 1x1 and 16384x16384");
         }
     }},
    {"--ms", "N", "how long to run, in 16 ms frames (with --bot: at most, and optional)", OptionSpec::Once,
     [](const std::string& value, HeadlessOptions& o) { o.ms = nonNegative(toInt(value, "--ms"), "--ms"); }},
    {"--seed", "I", "the random table's start index", OptionSpec::Optional,
     [](const std::string& value, HeadlessOptions& o) { o.seed = toInt(value, "--seed"); }},
    {"--scene", "NAME",
     "a development scene in place of the main menu once it is shown: survivor, pickups, enemies, road, "
     "gameover, won, hud, shop",
     OptionSpec::Optional,
     [](const std::string& value, HeadlessOptions& o) {
         // Refuses an unknown name before any run starts. Only the name is stored, and
         // HeadlessRun::play looks the scene up again.
         if (!findDevScene(value)) {
             throw std::invalid_argument("--scene: no development scene \"" + value + "\"");
         }
         o.scene = value;
     }},
    {"--bot", "",
     "the automatic player: plays battles by taps (away from enemies, to pickups, buying in the shop) and "
     "prints a line at the end of each",
     OptionSpec::Switch, [](const std::string&, HeadlessOptions& o) { o.bot = true; }},
    {"--games", "N", "how many battles the automatic player plays in a row (1)", OptionSpec::Optional,
     [](const std::string& value, HeadlessOptions& o) {
         o.games = toInt(value, "--games");
         if (o.games < 1) {
             throw std::invalid_argument("--games must be at least 1");
         }
     }},
    {"--tap", "X,Y@MS", "a tap at window pixels", OptionSpec::Repeated,
     [](const std::string& value, HeadlessOptions& o) {
         const auto [p, ms] = splitLast(value, '@', "--tap");
         // The tap joins the list only after all its parts have parsed.
         Tap tap;
         point(p, tap.x, tap.y, "--tap");
         tap.ms = nonNegative(toInt(ms, "--tap"), "--tap time");
         o.taps.push_back(tap);
     }},
    {"--drag", "X,Y-X,Y@MS-MS", "a drag between window pixels", OptionSpec::Repeated,
     [](const std::string& value, HeadlessOptions& o) {
         const auto [points, times] = splitLast(value, '@', "--drag");
         // "10,20-30,40@0-160" has been cut at '@' by now; here the points become "10,20" and
         // "30,40", and the times "0" and "160".
         const auto [p0, p1] = splitFirst(points, '-', "--drag");
         const auto [t0, t1] = splitFirst(times, '-', "--drag");
         Drag drag;
         point(p0, drag.x0, drag.y0, "--drag");
         point(p1, drag.x1, drag.y1, "--drag");
         drag.ms0 = nonNegative(toInt(t0, "--drag"), "--drag time");
         drag.ms1 = nonNegative(toInt(t1, "--drag"), "--drag time");
         // Equal times are allowed: schedule() then sends the press, the move to the end point and
         // the release at the same millisecond.
         if (drag.ms1 < drag.ms0) {
             throw std::invalid_argument("--drag must end after it starts");
         }
         o.drags.push_back(drag);
     }},
    {"--help", "", "print this usage and exit", OptionSpec::Switch,
     [](const std::string&, HeadlessOptions& o) { o.help = true; }},
};

// The capture keeps a pointer to its row, so the rows of captureKinds() must stay in place for as
// long as the capture is used.
Capture parseCapture(const CaptureKind& kind, const std::string& value) {
    const std::string flag(kind.flag);
    Capture capture;
    capture.kind = &kind;
    std::string ms = value;
    // Without a file the whole value is the time, as in "500"; with one, the time follows the last
    // '@'.
    if (kind.writesFile) {
        auto [file, at] = splitLast(value, '@', flag);
        if (file.empty()) {
            throw std::invalid_argument(flag + " needs a file name");
        }
        capture.file = std::move(file);
        ms = std::move(at);
    }
    capture.ms = nonNegative(toInt(ms, flag), flag + " time");
    return capture;
}

}  // namespace

std::string usage() {
    std::string text = "usage: headless";
    for (const OptionSpec& option : OPTIONS) {
        const std::string part =
            std::string(option.flag) + (option.value.empty() ? "" : " " + std::string(option.value));
        // Required options stand bare, as in "--ms N"; repeatable ones read "[--tap X,Y@MS]...";
        // optional ones and switches get brackets alone.
        text += option.count == OptionSpec::Once       ? " " + part
                : option.count == OptionSpec::Repeated ? " [" + part + "]..."
                                                       : " [" + part + "]";
    }
    for (const CaptureKind& kind : captureKinds()) {
        text += " [" + std::string(kind.flag) + " " + std::string(kind.value) + "]...";
    }
    text += "\n";
    for (const OptionSpec& option : OPTIONS) {
        text += "  " + std::string(option.flag) + (option.value.empty() ? "" : " " + std::string(option.value)) +
                ": " + std::string(option.help) + "\n";
    }
    for (const CaptureKind& kind : captureKinds()) {
        text += "  " + std::string(kind.flag) + " " + std::string(kind.value) + ": " +
                std::string(kind.help) + "\n";
    }
    return text;
}

HeadlessOptions parseOptions(const std::vector<std::string>& args) {
    HeadlessOptions o;
    // Notes which plain options were given, as the defaults in HeadlessOptions cannot tell
    // "--games 1" from no --games at all.
    std::vector<std::string_view> given;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        bool known = false;
        for (const OptionSpec& option : OPTIONS) {
            // Switches are tried before a value is taken; otherwise "--bot --ms 500" would swallow
            // "--ms" as the value of --bot, and a switch at the end would lack one.
            if (flag == option.flag && option.count == OptionSpec::Switch) {
                option.parse("", o);
                given.push_back(option.flag);
                known = true;
            }
        }
        if (known) {
            continue;
        }
        if (i + 1 >= args.size()) {
            throw std::invalid_argument(flag + " needs a value");
        }
        // The next argument is the value whatever it looks like, so "--seed -5" works. Advancing i
        // here keeps the loop from reading it as a flag.
        const std::string& value = args[++i];
        for (const OptionSpec& option : OPTIONS) {
            if (flag == option.flag) {
                option.parse(value, o);
                given.push_back(option.flag);
                known = true;
            }
        }
        for (const CaptureKind& kind : captureKinds()) {
            if (flag == kind.flag) {
                o.captures.push_back(parseCapture(kind, value));
                known = true;
            }
        }
        if (!known) {
            throw std::invalid_argument("unknown option " + flag);
        }
    }
    // These checks wait until everything is read, so --games may stand before --bot, and --help
    // anywhere lifts the need for --size and --ms.
    for (const OptionSpec& option : OPTIONS) {
        bool present = false;
        for (std::string_view flag : given) {
            present = present || flag == option.flag;
        }
        // The automatic player ends the run itself.
        const bool endsItself = o.bot && option.flag == "--ms";
        if (option.count == OptionSpec::Once && !present && !endsItself && !o.help) {
            throw std::invalid_argument(std::string(option.flag) + " is required");
        }
        if (option.flag == "--games" && present && !o.bot) {
            throw std::invalid_argument("--games needs --bot");
        }
    }
    return o;
}

}  // namespace headless
