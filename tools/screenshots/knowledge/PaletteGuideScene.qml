import QtQuick

// The palette with a word found only in the guide: excerpts of its pages.
PaletteScene {
    query: "подготовка звонка"
    moves: 0
}
