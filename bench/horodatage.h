// The date and time of a run's title block and summary, as varnok writes them
// (DD/MM/YYYY HH:MM:SS, local time): shared by the benchmark programs that write its bytes.
#pragma once

#include <cstdio>
#include <ctime>
#include <string>

inline std::string horodatage() {
  std::time_t maintenant = std::time(nullptr);
  std::tm local{};
  localtime_r(&maintenant, &local);
  char zone[80];
  std::snprintf(zone, sizeof zone, "%02d/%02d/%04d %02d:%02d:%02d", local.tm_mday, local.tm_mon + 1,
                local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec);
  return zone;
}
