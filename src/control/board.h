// The names of the board's files beside the news files, as the transaction
// (board/transaction.h) keeps them.
#pragma once

#include "board/transaction.h"

namespace control {

using board::kLockName;
using board::kRecoveredName;
using board::kRecoveryName;

}  // namespace control
