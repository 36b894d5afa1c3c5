// The timber factors of DB SE-M that depend on the service class: kmod by load
// duration (Table 2.4) and kdef (Table 5.1), one table for every road that
// checks timber. Header only and Qt-free.
#pragma once

namespace norma {

// kmod of solid and glued laminated timber: durations 1 permanent, 2 long,
// 3 medium, 4 short, 5 instantaneous; service classes 1 and 2 share a column.
// 0 for an unknown duration or class.
constexpr float Kmod(int claseServicio, int duracion) {
    constexpr float kKmod[5][2] = {{0.6f, 0.5f}, {0.7f, 0.55f}, {0.8f, 0.65f}, {0.9f, 0.7f}, {1.1f, 0.9f}};
    if (duracion < 1 || duracion > 5 || claseServicio < 1 || claseServicio > 3) return 0;
    return kKmod[duracion - 1][claseServicio == 3 ? 1 : 0];
}

// kdef of solid and glued laminated timber by service class; 0 for an unknown class.
constexpr float Kdef(int claseServicio) {
    constexpr float kKdef[3] = {0.6f, 0.8f, 2.0f};
    return claseServicio >= 1 && claseServicio <= 3 ? kKdef[claseServicio - 1] : 0;
}

}  // namespace norma
