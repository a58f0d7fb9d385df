use crate::{orders, ship};

pub fn reserve() -> u32 {
    1
}

pub fn release() -> u32 {
    1
}

pub fn level() -> u32 {
    8
}

pub fn count() -> u32 {
    2
}

pub fn restock() -> u32 {
    let wanted = orders::open_orders();
    wanted + 1
}

pub fn send_out() -> u32 {
    let parcels = ship::pack();
    parcels + ship::label()
}
