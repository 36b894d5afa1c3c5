// The project title: the heading "Proyecto :" of the listings. The engine
// reads it from the file TITULO of its calculation project; a TITULO that the
// user keeps beside a structure file is the engine's too, copied over its own.
#pragma once

#include <string>

// The project folder of the calculations the programs start (project 20 of
// the folder layout), where the engine keeps its TITULO.
std::string CarpetaProyectoCalculo();
// The project title of a structure file: that of a TITULO beside it, else the
// calculation project's; empty when neither is there.
std::string TituloProyecto(const std::string& fichero);
