#pragma once

// The animals that stand for the targets of a common level.
enum class SpritePeopleType {
    cow = 0,
    dog = 1,
    elephant = 2,
    leopard = 3,
    penguin = 4,
    hippo = 5,
    eagle = 6,
    crocodile = 7,
    owl = 8,
    sloth = 9,
};
