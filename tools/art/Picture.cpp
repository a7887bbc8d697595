/*
 * Turns a tree of SVG drawings and a package of flags into the list of pictures to render.
 * AddFolder walks the tree and hands settings down: those in a folder's folder.json overlay the
 * inherited ones, and a drawing's own JSON file overlays both. AddVariants then expands the
 * includes once and makes a picture for each variant, with its palette applied and its size
 * measured. Flags skip settings and measuring and get fixed sizes.
 */
#include "tools/art/Picture.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

#include <nlohmann/json.hpp>

#include "tools/art/Files.h"

namespace tendrio::art {
namespace {

using Json = nlohmann::json;
using Replacements = std::map<std::string, std::string>;

bool IsNumbers(const Json& value, std::size_t count) {
    return value.is_array() && value.size() == count &&
           std::all_of(value.begin(), value.end(), [](const Json& item) { return item.is_number(); });
}

bool IsPositive(const Json& value) {
    return value.is_number() && value > 0;
}

bool IsName(const Json& value) {
    return value.is_string() && value != "" && value.get<std::string>().find("..") == std::string::npos;
}

// An empty key would match in Replace without consuming any text, so the loop there would never
// end.
bool IsPalette(const Json& value) {
    return value.is_object() && !value.contains("") &&
           std::all_of(value.begin(), value.end(), [](const Json& item) { return item.is_string(); });
}

struct Field {
    std::string_view name;
    std::string_view expected;
    bool (*accepts)(const Json&);
};

// WithSettingsOf checks names and values against this table, which is why ApplyLayout and
// AddVariants convert them without checks of their own.
constexpr Field Fields[] = {
    {"scale", "a positive number", IsPositive},
    {"pixelsPerUnit", "a positive number", IsPositive},
    {"pivot", "[x, y]", [](const Json& v) { return IsNumbers(v, 2); }},
    {"border", "a number or [left, bottom, right, top]",
     [](const Json& v) { return v.is_number() || IsNumbers(v, 4); }},
    {"atlas", "a name", IsName},
    {"path", "a resource path", IsName},
    {"variants", "an object of objects that map text to text",
     [](const Json& v) { return v.is_object() && std::all_of(v.begin(), v.end(), IsPalette); }},
};

[[noreturn]] void Fail(const fs::path& file, const std::string& problem) {
    throw std::runtime_error(file.string() + ": " + problem);
}

Json ReadJson(const fs::path& file) {
    try {
        return Json::parse(ReadText(file));
    } catch (const Json::exception& error) {
        Fail(file, error.what());
    }
}

Json WithSettingsOf(const fs::path& file, Json settings) {
    if (!fs::exists(file)) return settings;
    const Json own = ReadJson(file);
    if (!own.is_object()) Fail(file, "expected an object");
    for (const auto& [name, value] : own.items()) {
        const Field* field = std::ranges::find(Fields, name, &Field::name);
        if (field == std::end(Fields)) Fail(file, "unknown field \"" + name + '"');
        if (!field->accepts(value)) Fail(file, '"' + name + "\" must be " + std::string(field->expected));
        // A field replaces the inherited one whole: variants in a drawing's file do not merge with
        // those of its folder.
        settings[name] = value;
    }
    return settings;
}

/// Works in one pass, so that a palette may swap two colours. The longest match wins.
std::string Replace(std::string_view text, const Replacements& replacements) {
    std::string result;
    while (!text.empty()) {
        // The map is sorted, so a key comes after its own prefixes and the reverse search meets
        // the longest match first. With the keys #fff and #ffffff, the text #ffffff takes the
        // second.
        const auto match = std::find_if(replacements.rbegin(), replacements.rend(),
                                        [&](const auto& entry) { return text.starts_with(entry.first); });
        const bool found = match != replacements.rend();
        result += found ? std::string_view(match->second) : text.substr(0, 1);
        text.remove_prefix(found ? match->first.size() : 1);
    }
    return result;
}

std::string ReadWithIncludes(const fs::path& file, int depth = 0) {
    constexpr std::string_view Open = "<?include ";
    constexpr std::string_view Close = "?>";
    constexpr int MaxDepth = 8;
    // The first file has depth 0, so eight nested levels pass and a cycle ends at the ninth.
    if (depth > MaxDepth) Fail(file, "includes itself");

    std::string text = ReadText(file);
    for (auto start = text.find(Open); start != std::string::npos; start = text.find(Open, start)) {
        const auto end = text.find(Close, start);
        if (end == std::string::npos) Fail(file, "an include is not closed");
        std::string name = text.substr(start + Open.size(), end - start - Open.size());
        name.erase(name.find_last_not_of(' ') + 1);
        // Names are relative to the including file. The inserted text is already expanded, so the
        // search can resume at its start.
        text.replace(start, end + Close.size() - start, ReadWithIncludes(file.parent_path() / name, depth + 1));
    }
    return text;
}

// Gives a stream that starts at the value of the root tag's attribute, or an empty one, from which
// reads fail. Commas and white space become plain spaces, so the numbers of a viewBox can be read
// one after another, and the space in `lead` keeps width from matching stroke-width.
std::istringstream RootAttribute(const std::string& svg, const std::string& name) {
    const auto root = std::min(svg.find("<svg"), svg.size());
    std::string tag = svg.substr(root, svg.find('>', root) - root);
    std::ranges::replace_if(tag, [](unsigned char c) { return std::isspace(c) || c == ','; }, ' ');
    const std::string lead = ' ' + name + '=';
    const auto start = tag.find(lead);
    return std::istringstream(start == std::string::npos ? "" : tag.substr(start + lead.size() + 1));
}

// Uses width and height if both can be read, otherwise the last two numbers of the viewBox. If
// that fails too, a side remains 0 and is refused. A viewBox of 0 0 24 24 at scale 3 gives 72 by
// 72 texels. The svg and the scale must be set before the call.
void Measure(Picture& picture) {
    float width = 0, height = 0;
    if (!(RootAttribute(picture.svg, "width") >> width && RootAttribute(picture.svg, "height") >> height)) {
        float left = 0, top = 0;
        RootAttribute(picture.svg, "viewBox") >> left >> top >> width >> height;
    }
    constexpr float MaxTexels = 4000;
    for (const float side : {width * picture.scale, height * picture.scale}) {
        if (side < 1 || side > MaxTexels) Fail(picture.source, "width and height times scale must be 1 to 4000");
    }
    picture.width = static_cast<int>(std::lround(width * picture.scale));
    picture.height = static_cast<int>(std::lround(height * picture.scale));
}

void ApplyLayout(const Json& settings, Picture& picture) {
    picture.scale = settings.value("scale", picture.scale);
    picture.pixelsPerUnit = settings.value("pixelsPerUnit", picture.pixelsPerUnit);
    picture.pivot = settings.value("pivot", picture.pivot);
    const Json border = settings.value("border", Json(0));
    if (border.is_number()) {
        picture.border.fill(border.get<float>());
    } else {
        border.get_to(picture.border);
    }
}

void AddVariants(const fs::path& file, const fs::path& folder, const Json& settings, std::vector<Picture>& pictures) {
    auto variants = settings.value("variants", std::map<std::string, Replacements>{});
    // Without variants, a single nameless one with an empty palette yields the drawing unchanged.
    if (variants.empty()) variants[""] = {};
    const std::string svg = ReadWithIncludes(file);
    const std::string topFolder = folder.empty() ? "art" : folder.begin()->string();

    for (const auto& [variant, palette] : variants) {
        const Replacements names{{"{folder}", folder}, {"{name}", file.stem()}, {"{variant}", variant}};
        // An empty folder or variant leaves doubled or leading slashes, which the path calls below
        // remove: folder ui, no variant and star.svg give ui//star, then ui/star.
        const fs::path path = Replace(settings.value("path", "{folder}/{variant}/{name}"), names);
        Picture picture;
        picture.path = path.lexically_normal().relative_path();
        picture.atlas = Replace(settings.value("atlas", topFolder), names);
        picture.source = file;
        picture.svg = Replace(svg, palette);
        ApplyLayout(settings, picture);
        Measure(picture);
        pictures.push_back(std::move(picture));
    }
}

void AddFolder(const fs::path& root, const fs::path& folder, const Json& inherited, std::vector<Picture>& pictures) {
    const Json settings = WithSettingsOf(root / folder / "folder.json", inherited);
    // Drawings whose names start with an underscore make no picture of their own, but others can
    // still include them.
    for (const fs::directory_entry& entry : fs::directory_iterator(root / folder)) {
        const fs::path& file = entry.path();
        if (entry.is_directory()) {
            AddFolder(root, folder / file.filename(), settings, pictures);
        } else if (file.extension() == ".svg" && !file.filename().string().starts_with('_')) {
            AddVariants(file, folder, WithSettingsOf(fs::path(file).replace_extension(".json"), settings), pictures);
        }
    }
}

} // namespace

std::vector<Picture> FindArt(const fs::path& folder) {
    std::vector<Picture> pictures;
    AddFolder(folder, {}, Json::object(), pictures);
    return pictures;
}

std::vector<Picture> FindFlags(const fs::path& folder) {
    std::vector<Picture> pictures;
    for (const Json& country : ReadJson(folder / "country.json")) {
        // Kosovo has no ISO code of its own yet, but players can pick it.
        if (!country.value("iso", false) && country.at("code") != "xk") continue;
        std::string code = country.at("code");
        std::ranges::transform(code, code.begin(), [](unsigned char c) { return std::toupper(c); });
        const fs::path file = folder / country.at("flag_4x3").get<std::string>();
        // Width and height are set directly in texels, so Measure is not called; pivot, border and
        // pixelsPerUnit keep the defaults of Picture.
        pictures.push_back({.path = "CountryFlags/" + code,
                            .atlas = "CountryFlags",
                            .source = file,
                            .svg = ReadText(file),
                            .width = 80,
                            .height = 60,
                            .scale = 2.5f});
    }
    return pictures;
}

} // namespace tendrio::art
