// The program's icon: a listing (front) written from a module (back), its
// selected lines marked. 32 by 32 pixels in the 16 standard colours.
#pragma once

// clang-format off
static const char* const kQorvexIconXpm[] = {
    "32 32 8 1",
    "  c None",
    "k c #000000",
    "w c #FFFFFF",
    "s c #C0C0C0",
    "g c #808080",
    "n c #000080",
    "b c #0000FF",
    "r c #FF0000",
    "                                ",
    "  kkkkkkkkkkkkkkkkkk            ",
    "  kssssssssssssssssk            ",
    "  kssssssssssssssssk            ",
    "  kssggggggggggggssk            ",
    "  kssssssssssssssssk            ",
    "  kssssskkkkkkkkkkkkkkk         ",
    "  kssgggkwwwwwwwwwwwwwkk        ",
    "  kssssskwwwwwwwwwwwwwksk       ",
    "  kssssskwwwwwwwwwwwwwkssk      ",
    "  kssgggkwrrwnnnnnnnnwksssk     ",
    "  kssssskwrrwbbbbbbbbwkkkkkk    ",
    "  kssssskwwwwwwwwwwwwwwwwwwkg   ",
    "  kssgggkwwwwwwwwwwwwwwwwwwkg   ",
    "  kssssskwwwwggggggggggggwwkg   ",
    "  kssssskwwwwwwwwwwwwwwwwwwkg   ",
    "  kssgggkwwwwwwwwwwwwwwwwwwkg   ",
    "  kssssskwrrwnnnnnnnnnnnnwwkg   ",
    "  kssssskwrrwbbbbbbbbbbbbwwkg   ",
    "  kssgggkwwwwwwwwwwwwwwwwwwkg   ",
    "  kssssskwwwwwwwwwwwwwwwwwwkg   ",
    "  kssssskwwwwggggggggwwwwwwkg   ",
    "  kkkkkkkwwwwwwwwwwwwwwwwwwkg   ",
    "        kwwwwwwwwwwwwwwwwwwkg   ",
    "        kwrrwnnnnnnnnnnwwwwkg   ",
    "        kwrrwbbbbbbbbbbwwwwkg   ",
    "        kwwwwwwwwwwwwwwwwwwkg   ",
    "        kwwwwwwwwwwwwwwwwwwkg   ",
    "        kwwwwwwwwwwwwwwwwwwkg   ",
    "        kkkkkkkkkkkkkkkkkkkkg   ",
    "         gggggggggggggggggggg   ",
    "                                "
};
// clang-format on
