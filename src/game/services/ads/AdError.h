#pragma once
// Why an ad service could not do what it was asked: a code of the service's own and a sentence
// for the log.
#include <string>

struct AdError {
  int code = 0;
  std::string description;
};
