#include "services/game_config.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "engine/scene.h"

namespace services {

namespace {
std::optional<GameConfig>& Loaded() {
  static std::optional<GameConfig> config;
  return config;
}

GameConfig Load() {
  GameConfig config;
  engine::Scene* scene = engine::Scene::Current();
  if (scene == nullptr) return config;
  auto text = scene->resources.LoadText("config");
  if (!text) {
    scene->log.Error("config: no configuration found; using the built-in values");
    return config;
  }
  auto doc = nlohmann::json::parse(*text, nullptr, false);
  if (!doc.is_object()) {
    scene->log.Error("config: the configuration is not a JSON object; using the built-in values");
    return config;
  }
  auto text_of = [&](const char* key, std::string& field) {
    if (doc.contains(key) && doc[key].is_string()) field = doc[key].get<std::string>();
  };
  auto flag_of = [&](const char* key, bool& field) {
    if (doc.contains(key) && doc[key].is_boolean()) field = doc[key].get<bool>();
  };
  // A link that may not leave the game is dropped here, with its key named, so that nothing
  // opens or fetches it.
  auto link_of = [&](const char* key, std::string& field) {
    std::string value = field;
    text_of(key, value);
    if (std::string problem = LinkProblem(value); !problem.empty()) {
      scene->log.Error(std::string("config: ") + key + " refused (" + problem +
                       "); that link stays shut");
      value.clear();
    }
    field = value;
  };
  link_of("rateUsURL", config.rateUsURL);
  link_of("moreGamesURL", config.moreGamesURL);
  link_of("privacyLink", config.privacyLink);
  link_of("privacyTextLink", config.privacyTextLink);
  flag_of("adsEnabled", config.adsEnabled);
  flag_of("grownUpGate", config.grownUpGate);
  return config;
}
}  // namespace

const GameConfig& Config() {
  if (!Loaded()) Loaded() = Load();
  return *Loaded();
}

void SetConfig(const GameConfig& config) {
  Loaded() = config;
}

void ResetConfig() {
  Loaded().reset();
}

namespace {

bool IsHexDigit(char c) {
  return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// A host name of letters, digits and hyphens in dot-separated labels (a dotted IPv4 address is
// one too); a final dot is allowed.
bool IsHostName(std::string_view host) {
  if (!host.empty() && host.back() == '.') host.remove_suffix(1);
  if (host.empty() || host.size() > 253) return false;
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = host.find('.', start);
    const std::string_view label =
        host.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-')
      return false;
    for (char c : label)
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') return false;
    if (dot == std::string_view::npos) return true;
    start = dot + 1;
  }
}

bool IsIpv4(std::string_view text) {
  int parts = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = text.find('.', start);
    const std::string_view part =
        text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    if (part.empty() || part.size() > 3 || (part.size() > 1 && part[0] == '0')) return false;
    int value = 0;
    for (char c : part) {
      if (!IsDigit(c)) return false;
      value = value * 10 + (c - '0');
    }
    if (value > 255 || ++parts > 4) return false;
    if (dot == std::string_view::npos) return parts == 4;
    start = dot + 1;
  }
}

// What goes between "[" and "]": eight groups of up to four hex digits, one "::" standing for
// a run of zero groups, the last two groups perhaps written as an IPv4 address.
bool IsIpv6(std::string_view text) {
  const std::size_t gap = text.find("::");
  if (gap != std::string_view::npos && text.find("::", gap + 1) != std::string_view::npos)
    return false;
  int groups = 0;
  auto count = [&](std::string_view side, bool last) {
    if (side.empty()) return true;
    std::size_t start = 0;
    while (true) {
      const std::size_t colon = side.find(':', start);
      const std::string_view group = side.substr(
          start, colon == std::string_view::npos ? std::string_view::npos : colon - start);
      if (colon == std::string_view::npos && last && group.find('.') != std::string_view::npos) {
        if (!IsIpv4(group)) return false;
        groups += 2;
        return true;
      }
      if (group.empty() || group.size() > 4) return false;
      for (char c : group)
        if (!IsHexDigit(c)) return false;
      ++groups;
      if (colon == std::string_view::npos) return true;
      start = colon + 1;
    }
  };
  if (gap == std::string_view::npos) return count(text, true) && groups == 8;
  return count(text.substr(0, gap), false) && count(text.substr(gap + 2), true) && groups < 8;
}

}  // namespace

std::string LinkProblem(const std::string& url) {
  if (url.empty()) return "no link";
  if (url.size() > kMaxLinkBytes)
    return "longer than " + std::to_string(kMaxLinkBytes) + " characters";
  // Printable ASCII only: no spaces, controls, or characters that look like others or turn the
  // text round (a no-break space, a zero-width space, U+202E) where a grown-up reads the link.
  for (unsigned char c : url)
    if (c <= 0x20 || c >= 0x7F) return "characters other than printable ASCII";
  // The scheme is the whole text before the first ':', compared whole.
  const std::size_t colon = url.find(':');
  std::string scheme;
  for (char c : url.substr(0, colon))
    scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (colon == std::string::npos || (scheme != "https" && scheme != "http"))
    return "only https: and http: links leave the game";
  if (url.compare(colon + 1, 2, "//") != 0) return "no host";
  const std::size_t hostStart = colon + 3;
  const std::size_t hostEnd = std::min(url.find_first_of("/?#", hostStart), url.size());
  std::string_view authority = std::string_view(url).substr(hostStart, hostEnd - hostStart);
  if (authority.find('@') != std::string_view::npos) return "a user name in the link";
  std::string_view host = authority, port;
  if (!authority.empty() && authority.front() == '[') {
    const std::size_t close = authority.find(']');
    if (close == std::string_view::npos || !IsIpv6(authority.substr(1, close - 1)))
      return "not a valid IPv6 address";
    host = authority.substr(0, close + 1);
    if (close + 1 < authority.size()) {
      if (authority[close + 1] != ':') return "not a valid host";
      port = authority.substr(close + 2);
      if (port.empty()) return "not a valid port";
    }
  } else {
    const std::size_t portColon = authority.find(':');
    if (portColon != std::string_view::npos) {
      host = authority.substr(0, portColon);
      port = authority.substr(portColon + 1);
      if (port.empty()) return "not a valid port";
    }
    if (host.empty()) return "no host";
    if (!IsHostName(host)) return "not a valid host";
    // A name that ends in a number is an IPv4 address, and must be a whole one.
    std::string_view name = host.back() == '.' ? host.substr(0, host.size() - 1) : host;
    const std::string_view last = name.substr(name.rfind('.') + 1);
    if (std::all_of(last.begin(), last.end(), IsDigit) && !IsIpv4(name))
      return "not a valid IPv4 address";
  }
  if (!port.empty()) {
    if (port.size() > 5 || !std::all_of(port.begin(), port.end(), IsDigit))
      return "not a valid port";
    const int number = std::stoi(std::string(port));
    if (number < 1 || number > 65535) return "not a valid port";
  }
  return "";
}

void OpenConfiguredLink(engine::Scene& scene, const std::string& key, const std::string& url) {
  if (std::string problem = LinkProblem(url); !problem.empty()) {
    scene.log.Error("link refused: " + key + " (" + problem + ")");
    return;
  }
  scene.platform.OpenLink(url);
}

}  // namespace services
