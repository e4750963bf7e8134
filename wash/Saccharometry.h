#pragma once
// The wash before and after fermentation as its instruments read it: the saccharometer's sugar
// per cent and the hydrometer's specific gravity, the densities of sucrose solutions and of
// water, a reading taken away from the instrument's calibration temperature, and the strength
// that the two readings give (reference: Plato's sucrose table, the ASBC cubic, Kell's water,
// Balling's real extract, Novotný's refractometer formula).

#include "Extended.h"

// Per cent of sucrose by mass (the sugar scale of a saccharometer, °Plato, °Brix) of a solution
// of specific gravity sg (20/20 °C), by the ASBC cubic. The cubic rises everywhere (its slope
// has no real zero), so the two scales map one to one, also below 0 % where a finished wash,
// lighter than water, reads.
Extended PlatoOfGravity(Extended sg);

// The specific gravity (20/20 °C) that reads plato on the sugar scale: the inverse of the cubic,
// by Newton's method in extended precision, kept inside a bracket of the root.
double GravityOfPlato(double plato);

// Density of pure water in kg/m³ at celsius (Kell, 1975).
Extended WaterDensity(Extended celsius);

// Density in kg/m³ of a sucrose solution of percent per cent by mass at celsius: Plato's table,
// linear between whole per cents (along the end steps just beyond 0 and 35 %), by the cubic
// through its four columns (10, 15, 20 and 25 °C) between temperatures.
Extended SucroseDensity(Extended percent, Extended celsius);

// The per cent of the sucrose solution whose density at celsius is density (kg/m³): the inverse
// of SucroseDensity at that temperature.
Extended SucrosePercentAtDensity(Extended density, Extended celsius);

// The specific gravity 20/20 °C of the liquid in which a hydrometer graduated at calibration °C
// reads reading (specific gravity) at celsius. Its glass has grown or shrunk with the
// temperature, so the liquid's density there is reading × water's density at calibration ÷ the
// glass's expansion. A reading of 1.000 or more is a sucrose solution; a lighter one holds
// alcohol and is the water–ethanol mixture of the alcoholometric tables, unless it is denser
// at celsius than water is there, which only sugar can make it.
double GravityAt20(double reading, double celsius, double calibration);

// Strength in % vol at 20 °C of a wash of original gravity og and final gravity fg (both
// 20/20 °C) by Balling's real extract: 2.0665 g of extract give 1 g of ethanol, and the extract
// left in the wash is worked out from both readings, since alcohol makes the second read low.
double BallingStrength(double og, double fg);

// The final gravity of a fermented wash from a refractometer's readings before and after
// (°Brix, both already divided by the wort correction factor), by Novotný's formula.
double RefractometerFinalGravity(double beforeBrix, double afterBrix);
