mod orders;
mod ship;
mod stock;
