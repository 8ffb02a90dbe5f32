// The eight office kinds: each counts itself in its own counter of the economy manager.
#pragma once

#include "game/production/Office.h"

namespace game {

class Office1 final : public Office {
public:
    Office1();
};

class Office2 final : public Office {
public:
    Office2();
};

class Office3 final : public Office {
public:
    Office3();
};

class Office4 final : public Office {
public:
    Office4();
};

class Office5 final : public Office {
public:
    Office5();
};

class Office6 final : public Office {
public:
    Office6();
};

class Office7 final : public Office {
public:
    Office7();
};

class Office8 final : public Office {
public:
    Office8();
};

}  // namespace game
