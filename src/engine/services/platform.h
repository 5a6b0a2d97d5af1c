#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class Orientation { Unknown, LandscapeLeft, LandscapeRight, Portrait };

// What the game asks of the device: links, quitting, orientation, reachability.
class Platform {
 public:
  // Every link that left the game, in order (the state dump shows them).
  const std::vector<std::string>& OpenedLinks() const { return links_; }
  // Every link the game asked to open, whether or not it was let through.
  const std::vector<std::string>& RequestedLinks() const { return requested_; }
  void OpenLink(const std::string& url);
  // A gate that decides, perhaps later, whether a link may leave the game: it calls `proceed`
  // to let it through, or never.
  using LinkGate = std::function<void(const std::string& url, std::function<void()> proceed)>;
  void SetLinkGate(LinkGate gate) { gate_ = std::move(gate); }
  // Anything else only a grown-up may open (`what` names it for the log): through the same
  // gate as the links, or at once when there is none.
  void AskGrownUp(const std::string& what, std::function<void()> proceed) {
    if (gate_) {
      gate_(what, std::move(proceed));
    } else if (proceed) {
      proceed();
    }
  }
  // The front end that really opens links (none in headless runs). A gate may sit before it.
  void SetLinkOpener(std::function<bool(const std::string&)> opener) {
    opener_ = std::move(opener);
  }

  // The language a run asks for (--lang), and the ones the device's system asks for, first
  // choice first; the game picks from them when it starts.
  void SetLanguages(std::string requested, std::vector<std::string> system) {
    requestedLanguage_ = std::move(requested);
    systemLanguages_ = std::move(system);
  }
  const std::string& RequestedLanguage() const { return requestedLanguage_; }
  const std::vector<std::string>& SystemLanguages() const { return systemLanguages_; }

  void Quit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

  void SetOrientation(Orientation o) { orientation_ = o; }
  Orientation GetOrientation() const { return orientation_; }

  // Reachability: forced by the driver or tests, else asked of the front end's probe (the
  // device's network interfaces, a browser's online flag). No probe counts as offline.
  enum class Reach { Auto, Online, Offline };
  void ForceReachability(Reach r) { reach_ = r; }
  void SetReachabilityProbe(std::function<bool()> probe) { probe_ = std::move(probe); }
  bool InternetReachable() const;

  // Seconds since 1970 by the device's clock, for what must outlast a restart of the game;
  // tests may set a clock of their own.
  std::int64_t WallClockSeconds() const;
  void SetWallClock(std::function<std::int64_t()> clock) { wallClock_ = std::move(clock); }

 private:
  void OpenNow(const std::string& url);
  std::vector<std::string> links_;
  std::vector<std::string> requested_;
  LinkGate gate_;
  std::function<bool(const std::string&)> opener_;
  std::string requestedLanguage_;
  std::vector<std::string> systemLanguages_;
  bool quitRequested_ = false;
  Orientation orientation_ = Orientation::Unknown;
  Reach reach_ = Reach::Auto;
  std::function<bool()> probe_;
  std::function<std::int64_t()> wallClock_;
};

}  // namespace engine
