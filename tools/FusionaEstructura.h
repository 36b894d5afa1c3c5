// Cleaning a structure that came from another program: ends that should meet
// lie a little apart and bars that cross do not share a node. The automatic
// merge joins close nodes and splits crossing bars at a shared node.
#pragma once

#include <functional>

class TTodaLaEstructura;

// Progress of a long walk, as a whole percentage.
using ProgresoFusion = std::function<void(int porcentaje)>;

// Splits the bars that cross within `tolerancia` (m) of each other at a node
// of both: an existing node within 0.5 of the crossing, else a new one. A bar
// is split only where the crossing lies more than 0.001 from both its ends;
// parallel bars never. The two parts of a split bar share a group (a new one
// when the bar had none). Progress is reported at most once per percentage.
void PartirBarrasQueSeCruzan(TTodaLaEstructura& s, float tolerancia, const ProgresoFusion& progreso = {});

// The whole merge: close nodes joined, crossing bars split, nodes joined
// again, nodes and bars renumbered from 0. Tolerances in metres.
void FusionaNudosYBarras(TTodaLaEstructura& s, float toleranciaNudos, float toleranciaBarras,
                         const ProgresoFusion& progreso = {});
