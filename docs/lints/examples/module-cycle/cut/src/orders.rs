use crate::stock;

pub fn place() -> u32 {
    let held = stock::reserve() + stock::level();
    held + stock::count() - stock::release()
}

pub fn open_orders() -> u32 {
    3
}

pub fn backlog() -> u32 {
    1
}
