// The fixed texts and record versions of the chart data file (".qvd").
#pragma once

#include <cstdint>

namespace chart_file {

// The banner every chart data file starts with: 67 characters, no terminator.
inline constexpr char kBanner[] =
    "Tallyvornce Chart Database\r\n"
    "Tallyvorence process simulation    "
    "\r\n\r\n";
inline constexpr std::uint32_t kBannerLength = sizeof(kBanner) - 1;
static_assert(kBannerLength == 67, "the banner is 67 characters");

// Records of this version or above carry a length word.
inline constexpr std::uint16_t kFramedFrom = 10;
// The graphics-library records got their length word later.
inline constexpr std::uint16_t kGlibFramedFrom = 12;

// The versions this program writes.
inline constexpr std::uint16_t kChartVersion = 10;
inline constexpr std::uint16_t kSymbolVersion = 10;
inline constexpr std::uint16_t kNodeVersion = 11;
inline constexpr std::uint16_t kLinkNodeVersion = 10;
inline constexpr std::uint16_t kEntityNodeVersion = 13;
inline constexpr std::uint16_t kResourceNodeVersion = 10;
inline constexpr std::uint16_t kActivityNodeVersion = 12;
inline constexpr std::uint16_t kStorageNodeVersion = 11;
inline constexpr std::uint16_t kConnVersion = 10;
inline constexpr std::uint16_t kPeriodicArvVersion = 11;
inline constexpr std::uint16_t kRouteVersion = 10;
inline constexpr std::uint16_t kResourceConnVersion = 10;
inline constexpr std::uint16_t kGeneralOptionsVersion = 12;
inline constexpr std::uint16_t kGlibOptionsVersion = 12;
inline constexpr std::uint16_t kGlibInfoVersion = 13;
inline constexpr std::uint16_t kItemVersion = 10;
inline constexpr std::uint16_t kTimeVersion = 10;

// The three reserved words of a rectangle block, the same in every file.
inline constexpr std::uint32_t kRectReserved[3] = {0x004FA5D4u, 0x004F7934u, 0x004F7934u};

// Only the first two external files (the default shift files) are stored.
inline constexpr std::uint32_t kStoredExtFiles = 2;

}  // namespace chart_file
